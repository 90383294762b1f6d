// The shown table as delimited text: the export file and the clipboard.
#include "files/export_layout.h"

#include "engine/model_state.h"

#include <gtest/gtest.h>

using namespace zelvo;

namespace {

// QString::toStdString returns UTF-8, so the expected texts below can spell non-ASCII units as
// UTF-8 byte escapes and compare directly.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Two rows of four columns as the grids show them: headings with their
// leading blank, an empty thinning cell, a form factor without unit.
ShownTable Sample(bool decimalComma) {
    // n turns every point of a numeric cell into a comma when decimalComma is set, so one sample
    // yields both number forms; headings, integers and the empty cell are passed as plain strings
    // and never change.
    auto n = [decimalComma](const char* text) {
        QString s = QString::fromUtf8(text);
        if (decimalComma) s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    };
    return {
        {vT, {" T", "20", "22"}},
        {vHD1, {" HD", n("10.5"), n(" 11.2")}},
        {vN2, {" N", "", "350"}},
        {vF3, {" F", n("0.512"), n("0.498")}},
    };
}

// With the flag true the unit line reads "[Years]" for T; F has no unit, so its unit cell is empty
// and that line ends in the separator. Rows are joined by CR LF with none after the last, and the
// blank in " 11.2" is dropped.
TEST(ExportLayout, WholeTableWithSemicolons) {
    EXPECT_EQ(Utf8(WholeTableText(Sample(false), QLatin1Char(';'), true)), "T;HD;N;F\r\n"
                                                                           "[Years];[m];[/ha];\r\n"
                                                                           "20;10.5;;0.512\r\n"
                                                                           "22;11.2;350;0.498");
}

// The comma form keeps the semicolon as separator, so "10,5" stands beside it unquoted; with the
// flag false the T unit comes out as the other text.
TEST(ExportLayout, DecimalCommasStayBesideTheSemicolons) {
    EXPECT_EQ(Utf8(WholeTableText(Sample(true), QLatin1Char(';'), false)),
              "T;HD;N;F\r\n"
              "[\xC3\x85r];[m];[/ha];\r\n"
              "20;10,5;;0,512\r\n"
              "22;11,2;350;0,498");
}

TEST(ExportLayout, WholeTableWithTabs) {
    EXPECT_EQ(Utf8(WholeTableText(Sample(false), QLatin1Char('\t'), true)),
              "T\tHD\tN\tF\r\n"
              "[Years]\t[m]\t[/ha]\t\r\n"
              "20\t10.5\t\t0.512\r\n"
              "22\t11.2\t350\t0.498");
}

// Only leading blanks are removed: "  G " becomes "G " and " 30.00 " keeps its trailing blank.
TEST(ExportLayout, OnlyLeadingBlanksGoInTheWholeTable) {
    const ShownTable table = {{vG1, {"  G ", " 30.00 "}}};
    EXPECT_EQ(Utf8(WholeTableText(table, QLatin1Char(';'), true)), "G \r\n[m2/ha]\r\n30.00 ");
}

// SelectionText trims both sides (" 11.2 " gives "11.2"), unlike WholeTableText.
TEST(ExportLayout, OneSelectedCellGivesHeadingUnitAndValue) {
    const ShownTable block = {{vHD1, {" HD", " 11.2 "}}};
    EXPECT_EQ(Utf8(SelectionText(block, true)), "HD\r\n[m]\r\n11.2");
}

// A selection always joins cells with a tab, so an empty last cell leaves the final row ending in
// a tab.
TEST(ExportLayout, ASelectedBlock) {
    const ShownTable block = {{vCurV, {" dV/dt", "12.31", "13.02"}}, {vMeanV, {" mV", "8.20", ""}}};
    EXPECT_EQ(Utf8(SelectionText(block, false)), "dV/dt\tmV\r\n"
                                                 "[m3/ha/\xC3\xA5r]\t[m3/ha/\xC3\xA5r]\r\n"
                                                 "12.31\t8.20\r\n"
                                                 "13.02\t");
}

} // namespace
