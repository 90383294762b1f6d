// Zelvo growth model engine: text between Windows-1252, the code page of
// the program's files, and UTF-8, through glibc iconv.
#pragma once

#include <string>
#include <string_view>

namespace zelvo {

// A character without a counterpart in the other code page (and a byte that
// is no character) becomes '?'; nothing else is lost.
std::string Cp1252ToUtf8(std::string_view cp1252);
std::string Utf8ToCp1252(std::string_view utf8);

} // namespace zelvo
