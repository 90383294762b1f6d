// Text between Windows-1252 and UTF-8.
#include "engine/codepage.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

TEST(Codepage, DanishLettersBothWays) {
    // æ ø å Æ Ø Å ¬ € in Windows-1252, worked out from the code page chart.
    const std::string cp1252 = "\xE6\xF8\xE5\xC6\xD8\xC5\xAC\x80";
    const std::string utf8 = "æøåÆØÅ¬€";
    EXPECT_EQ(Cp1252ToUtf8(cp1252), utf8);
    EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
    EXPECT_EQ(Cp1252ToUtf8("plain ASCII\r\n"), "plain ASCII\r\n");
}

TEST(Codepage, WhatHasNoCounterpartBecomesAQuestionMark) {
    // 0x81 is no character of the code page; "ł" and the emoji are not in it.
    EXPECT_EQ(Cp1252ToUtf8("a\x81z"), "a?z");
    EXPECT_EQ(Utf8ToCp1252("Bia\xC5\x82owie\xC5\xBC"
                           "a"),
              "Bia?owie?a");
    EXPECT_EQ(Utf8ToCp1252("x\xF0\x9F\x8C\xB2y"), "x?y");
    // A broken UTF-8 sequence costs its bytes, not the rest of the text.
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");
    EXPECT_EQ(Utf8ToCp1252(std::string("n\0l", 3)), std::string("n\0l", 3));
}

} // namespace
