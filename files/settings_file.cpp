// Zelvo: the settings file of a growth and yield table.
#include "files/settings_file.h"

#include "engine/codepage.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace zelvo {

namespace {

// Lines 3 to 37 carry these headings, in the writer's language.
constexpr const char* Headings[35][2] = {
    {"{Tree species number}", "{Nummer på træarten}"},
    {"{Site quality estimation}", "{Bonitetsfastlæggelse}"},
    {"{Applied stand height definition}", "{Bevoksningshøjde-definition}"},
    {"{Basal area correction factor}", "{Grundfladevækst-korrektionsfaktor}"},
    {"{Volume definition}", "{Vedmasse-definition}"},
    {"{Thinning preset approach}", "{Fremgangsmåde ved tyndingsforvalg}"},
    {"{Thinning regime (preset)}", "{Tyndingsstyrke (forvalg)}"},
    {"{Measure expressing thinning intensity}", "{Anvendt mål for tyndingsstyrke}"},
    {"{Years to be shown in tables}", "{År som skal inkluderes i tabeller}"},
    {"{Way to define thinning interval}", "{Måde hvorpå tyndingsintervaller defineres}"},
    {"{Use of user-specified a0 site parameter}",
     "{Anvendelse af bruger-specificeret a0 bonitetsparameter}"},
    {"{Variables shown for the stand before thinning}",
     "{Variabler som vises for bevoksningen før tynding}"},
    {"{Variables shown for the thinning}", "{Variabler som vises for tyndingen}"},
    {"{Variables shown for the remaining stand}", "{Variabler som vises for den blivende bestand}"},
    {"{Variables shown on the X axes of the graphs}", "{Variabler som vises på grafers X-akser}"},
    {"{Variables shown on the Y axes of the graphs}", "{Variabler som vises på grafers Y-akser}"},
    {"{Site class}", "{Bonitetsklasse}"},
    {"{Yield class}", "{Produktionsklasse}"},
    {"{Stand height}", "{Bevoksningshøjde}"},
    {"{Stand age}", "{Bevoksningsalder}"},
    {"{Age at which thinning starts}", "{Alder ved hvilken tyndingen starter}"},
    {"{Age at which thinning ends}", "{Alder ved hvilken tyndingen ophører}"},
    {"{Age at which the table starts}", "{Alder ved hvilken oversigten starter}"},
    {"{Age at which the table ends}", "{Alder ved hvilken oversigten slutter}"},
    {"{Constant thinning interval (every Nth year)}", "{Konstant tyndingsinterval (hvert Nte år)}"},
    {"{Incremental thinning interval (every age/Nth year)}",
     "{Stigende tyndingsinterval (hvert alder/Nte år)}"},
    {"{Thinning intensity, start}", "{Tyndingsintensitet, start}"},
    {"{Thinning intensity, end}", "{Tyndingsintensitet, slut}"},
    {"{Thinning mode, start}", "{Tyndingsmåde, start}"},
    {"{Thinning mode, end}", "{Tyndingsmåde, slut}"},
    {"{Font size in tables/graphs}", "{Font-størrelse i tabeller/grafer}"},
    {"{Years of thinning}", "{Tyndingsår}"},
    {"{Inventory data}", "{Taxationsdata}"},
    {"{Soil texture data}", "{Tekstur-data for jordbunden}"},
    {"{Thinning constraints}", "{Begrænsninger mht. tyndingen}"},
};

// Indexed by language: 0 for English and 1 for Danish, as WriteSettingsFile picks it. The reader
// only checks that a first line exists and never compares its text.
constexpr const char* Header[2] = {
    "Settings defining a growth and yield table prepared in ZELVO v. 1.0",
    "Indstillinger som specificerer en produktionsoversigt i ZELVO v. 1.0"};

constexpr std::string_view EndOfDescriptionLine = "\xC2\xAC"; // "¬" in UTF-8

// The three lists of the variable dialog: item i shows code i (before
// thinning), i + 8 (thinning) or i + 18 (remaining stand), item 0 the age.
struct VariableList {
    // Count of items, including item 0 for the age.
    int items;
    int offset;
};
// Before thinning: items 1..8 are codes 1..8. Thinning: items 1..10 are codes 9..18. Remaining
// stand: items 1..27 are codes 19..45.
constexpr VariableList BeforeList{9, 0}, ThinningList{11, 8}, RemainingList{28, 18};

int CodeOfItem(const VariableList& l, int item) {
    // Example: item 3 of ThinningList gives code 3 + 8 = 11.
    return item == 0 ? 0 : item + l.offset;
}
int ItemOfCode(const VariableList& l, int code) {
    // Inverse of CodeOfItem, with -1 for a code that is not in this list. Code 20 is item 2 of
    // RemainingList, but in ThinningList it gives 20 - 8 = 12, which is not below 11, so the
    // result is -1.
    if (code == 0) return 0;
    const int item = code - l.offset;
    return item >= 1 && item < l.items ? item : -1;
}

// ---- Writing ------------------------------------------------------------------

std::string Int(long v, int width) {
    char b[32];
    // Right-aligns the value in `width` characters. A longer number widens the field and is never
    // cut.
    std::snprintf(b, sizeof b, "%*ld", width, v);
    return b;
}

std::string Real(double v, int width, int decimals) {
    // With %f, a value near the largest double prints more than 300 digits, so the buffer is 512
    // bytes.
    char b[512];
    std::snprintf(b, sizeof b, "%*.*f", width, decimals, v);
    return b;
}

// The shortest general form that reads back as the value the field held.
std::string General(double v, int width) {
    char b[64];
    // A width of 0 gives no padding, which Bound relies on.
    std::snprintf(b, sizeof b, "%*.15g", width, v);
    return b;
}

// Exponent form with every digit a double holds, so a keyed-in value reads
// back exactly.
std::string Exponent(double v) {
    char b[64];
    // One digit before the point and sixteen after make 17 significant digits. For example, 12.5
    // is written as 1.2500000000000000E+01.
    std::snprintf(b, sizeof b, "%15.16E", v);
    return b;
}

// An integer directly followed by a real, as long as the real keeps a
// blank in front; a wider real is set apart so the integer reads back.
std::string IntegerAndReal(int i, double v, int decimals) {
    // Real fills exactly 9 characters when the value takes all of them. For example, 1234.5 with 4
    // decimals gives "1234.5000", so a blank is added, giving "  1 1234.5000". 0.5 gives "
    // 0.5000" and needs no extra blank.
    const std::string real = Real(v, 9, decimals);
    return Int(i, 3) + (real[0] == ' ' ? "" : " ") + real;
}

// A cell must not carry the cell separator or a line end into the file.
std::string CellText(const std::string& text) {
    std::string cell = text;
    // The reader splits cells at '#' and the file at line ends, so any of these characters left
    // inside a cell would shift every later cell.
    std::erase_if(cell, [](char c) { return c == '#' || c == '\r' || c == '\n'; });
    return cell + "#";
}

std::string Bound(double v) {
    // A value at or beyond the no-bound sentinels is written as an empty cell, and ReadGrids turns
    // an empty cell back into the sentinel.
    if (v <= NoMinimum || v >= NoMaximum) return "#";
    std::string text = General(v, 0);
    return text + "#";
}

std::string Columns(const ColumnList& columns, const VariableList& l) {
    std::vector<int> items;
    // Only the codes that belong to this list are kept. The count written is still `last`, and the
    // reader then stops at the heading when fewer item numbers follow.
    for (int i = 0; i <= columns.last && i < ColumnList::Size; ++i)
        if (const int item = ItemOfCode(l, columns.codes[i]); item >= 0) items.push_back(item);
    std::sort(items.begin(), items.end());
    // Example: last 2 with codes 0, 3 and 5 in BeforeList gives "  2     0  3  5". The reader
    // takes `last` + 1 as the number of items to read.
    std::string text = Int(columns.last, 3) + "   ";
    for (int item : items)
        text += Int(item, 3);
    return text;
}

std::string Axes(const std::array<int, 7>& codes) {
    std::string text;
    // Seven codes of 3 characters each. ReadAxes reads back exactly seven.
    for (int c : codes)
        text += Int(c, 3);
    return text;
}

// Example: "a\nb" becomes "a¬b¬", and an empty description becomes "¬". ReadDescription turns both
// back into the same text, and "a\n" (written "a¬¬") keeps its final line end.
std::string Description(const std::string& description) {
    std::string text;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = description.find('\n', from);
        std::string line = description.substr(from, end - from);
        std::erase(line, '\r');
        text += line + std::string(EndOfDescriptionLine);
        if (end == std::string::npos) return text;
        from = end + 1;
    }
}

std::string ThinAges(const TableSettings& s) {
    const ThinningYearSettings& t = s.thinningYears;
    const ThinList list =
        BuildThinList(IntervalMode(std::clamp(t.intervalMode, 0, 2)), t.fixedInterval,
                      t.intervalDivisor, t.ages, s.ages.tableStartAge, s.ages.tableEndAge);
    std::string text = Int(list.count, 3) + "   ";
    for (int i = 0; i < list.count; ++i)
        text += std::to_string(list.ages[i]) + " ";
    return text;
}

// Builds three lines joined by '\n', which ValueParts splits apart again. Each cell ends in '#',
// and each line gets one more '#' after its last cell.
std::string GridLines(const TableSettings& s) {
    std::string inventory, soil, constraints;
    for (const auto& row : s.site.inventory)
        for (const std::string& cell : row)
            inventory += CellText(cell);
    for (const std::string& cell : s.site.soil)
        soil += CellText(cell);
    const ConstraintSettings& c = s.constraints;
    for (int row = 0; row < 4; ++row)
        constraints += Bound(c.min[row]) + (row == 0 ? std::string("#") : Bound(c.max[row]));
    return inventory + "#\n" + soil + "#\n" + constraints + "#";
}

// The value parts of lines 3 to 37, one per line.
std::vector<std::string> ValueParts(const TableSettings& s) {
    const SiteSettings& site = s.site;
    const RegimeSettings& r = s.regime;
    const bool byG = r.measureIsBasalArea;
    // When no user a0 is used, the line still carries 0.010000. The reader then stores that number
    // in a0User with the flag off.
    std::vector<std::string> v = {
        Int(site.species, 3),
        Int(site.source, 3),
        Int(site.heightDefinition, 3),
        Real(site.gCorrection, 9, 6),
        Int(site.volumeDefinition, 3),
        Int(r.approach, 3),
        IntegerAndReal(r.standardRegime, r.targetG, 4),
        Int(byG ? 0 : 1, 3),
        Int(s.thinningYears.showYears, 3),
        Int(s.thinningYears.intervalMode, 3),
        site.useUserA0 ? IntegerAndReal(1, site.a0User, 6) : Int(0, 3) + " 0.010000",
        Columns(s.columns.beforeThin, BeforeList),
        Columns(s.columns.thinning, ThinningList),
        Columns(s.columns.remaining, RemainingList),
        Axes(s.graphX),
        Axes(s.graphY),
        " " + Real(site.siteClass, 9, 6),
        " " + Real(site.yieldClass, 9, 6),
        " " + Real(site.standHeight, 9, 6),
    };
    for (int age :
         {site.standAge, r.thinStartAge, r.thinEndAge, s.ages.tableStartAge, s.ages.tableEndAge,
          s.thinningYears.fixedInterval, s.thinningYears.intervalDivisor})
        v.push_back(" " + Int(age, 9));
    for (double x : {byG ? r.gTargetStart : r.rsTargetStart, byG ? r.gTargetEnd : r.rsTargetEnd,
                     r.modeStart, r.modeEnd})
        v.push_back(General(x, 9));
    v.push_back(Int(s.tableFontSize, 3));
    v.push_back(ThinAges(s));
    std::string grids = GridLines(s);
    // The step sets `from` to one past `end` before the test, but the loop stops once `end` is
    // npos. The result is exactly the three grid lines.
    for (std::size_t from = 0, end = 0; end != std::string::npos; from = end + 1) {
        end = grids.find('\n', from);
        v.push_back(grids.substr(from, end - from));
    }
    return v;
}

} // namespace

std::string WriteSettingsFile(const TableSettings& s, bool english) {
    const int language = english ? 0 : 1;
    std::string text = std::string(Header[language]) + "\r\n" + Description(s.description) + "\r\n";
    const std::vector<std::string> values = ValueParts(s);
    for (std::size_t i = 0; i < values.size(); ++i)
        text += values[i] + "      " + Headings[i][language] + "\r\n";
    std::vector<KeyedInValue> entries = s.entries;
    // The sort is stable, so entries with the same code and row keep their order. ReadEntries
    // keeps the last value for each code and row, so on reading the later of such entries wins.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.code != b.code ? a.code < b.code : a.row < b.row;
    });
    for (const KeyedInValue& e : entries)
        if (e.code >= 0 && e.code <= vCumV)
            text += Int(e.code, 3) + Int(e.row, 4) + " " + Exponent(e.value) + "\r\n";
    // The text is built in UTF-8 and converted once. ReadSettingsFile converts back before it
    // parses anything.
    return Utf8ToCp1252(text);
}

// ---- Reading ------------------------------------------------------------------

namespace {

// Thrown at the first problem to stop the whole reading. ReadSettingsFile catches it.
struct Fault {
    int line;
    SettingsFileProblem problem;
};

// CR, LF and CR LF each end one line, so "a\r\nb\rc\n" gives a, b and c. A final line end adds no
// empty line. The views point into `text`, which must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(from, i - from));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        from = i + 1;
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Reads the values of one line from its start; the rest is its heading.
class LineReader {
  public:
    // The line number is kept only to fill each Fault. pos_ moves past each value read.
    LineReader(std::string_view text, int line) : text_(text), line_(line) {}

    // A whole number; `attached` allows a number right after its digits.
    int Integer(bool attached = false) {
        int v = 0;
        if (!TryInteger(v, attached)) throw Fault{line_, SettingsFileProblem::NotANumber};
        return v;
    }
    bool TryInteger(int& v, bool attached = false) {
        // Works from pos_ and leaves pos_ unchanged on any failure, so a caller can stop at the
        // heading.
        std::size_t at = pos_;
        while (at < text_.size() && IsBlank(text_[at]))
            ++at;
        // from_chars does not accept a leading '+', so it is skipped here.
        if (at < text_.size() && text_[at] == '+') ++at;
        const char* first = text_.data() + at;
        const char* last = text_.data() + text_.size();
        const auto [end, ec] = std::from_chars(first, last, v);
        // A number too large for int also fails here, through the error code.
        if (ec != std::errc() || end == first) return false;
        const std::size_t stop = std::size_t(end - text_.data());
        // Without `attached`, "12a" fails. With it, "1-0.5" reads 1 and leaves "-0.5" for Real.
        if (!attached && stop < text_.size() && !IsBlank(text_[stop]) && text_[stop] != '{')
            return false;
        pos_ = stop;
        return true;
    }
    // The lenient reader: blanks, tabs and ";" separate; a comma is a
    // decimal point; an empty text leaves `v` as it was.
    void Real(double& v) {
        auto separator = [](char c) { return IsBlank(c) || c == ';'; };
        while (pos_ < text_.size() && separator(text_[pos_]))
            ++pos_;
        std::string token;
        for (; pos_ < text_.size() && !separator(text_[pos_]); ++pos_)
            token += text_[pos_] == ',' ? '.' : text_[pos_];
        // Only blanks or ';' up to the line's end count as empty. A line holding just its heading
        // gives the token "{..." and fails as not a number.
        if (token.empty()) return;
        if (!ToDouble(token, v)) throw Fault{line_, SettingsFileProblem::NotANumber};
    }
    int Choice(int items) {
        const int v = Integer();
        // -1 stands for no choice, so the valid range is -1..items-1.
        if (v < -1 || v >= items) throw Fault{line_, SettingsFileProblem::NotAChoice};
        return v;
    }
    int Bounded(int min, int max) {
        const int v = Integer();
        // Both ends of the range are allowed.
        if (v < min || v > max) throw Fault{line_, SettingsFileProblem::OutOfRange};
        return v;
    }
    // The whole token must be a number. Infinities and NaN, which from_chars can parse, are
    // refused, and `v` is changed only on success.
    static bool ToDouble(std::string_view token, double& v) {
        if (!token.empty() && token[0] == '+') token.remove_prefix(1);
        double x = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), x);
        if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(x))
            return false;
        v = x;
        return true;
    }

  private:
    std::string_view text_;
    int line_;
    std::size_t pos_ = 0;
};

class SettingsReader {
  public:
    // lines_ holds views into `text`, so the text must stay alive while Read runs.
    explicit SettingsReader(std::string_view text) : lines_(SplitLines(text)) {}
    TableSettings Read();

  private:
    std::string_view Line(int number) const {
        // Numbers start at 1. Any line past the last one stops the reading with EndOfFile.
        if (number > int(lines_.size())) throw Fault{number, SettingsFileProblem::EndOfFile};
        return lines_[std::size_t(number - 1)];
    }
    LineReader At(int number) const { return LineReader(Line(number), number); }
    void ReadDescription();
    void ReadChoices();
    void ReadColumns(int number, const VariableList& list, ColumnList& columns);
    void ReadAxes(int number, std::array<int, 7>& codes);
    void ReadFields();
    void ReadThinAges();
    std::vector<std::string> Cells(int number, int count) const;
    void ReadGrids();
    void ReadEntries();

    std::vector<std::string_view> lines_;
    TableSettings s_;
};

void SettingsReader::ReadDescription() {
    std::string_view rest = Line(2);
    std::string description;
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find(EndOfDescriptionLine);
        if (!first) description += '\n';
        first = false;
        description += rest.substr(0, end);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + EndOfDescriptionLine.size());
    }
    s_.description = description;
}

void SettingsReader::ReadChoices() {
    SiteSettings& site = s_.site;
    RegimeSettings& r = s_.regime;
    site.species = At(3).Choice(NumSpecies);
    site.source = At(4).Choice(5);
    site.heightDefinition = At(5).Choice(2);
    // An empty value leaves the correction factor as it was.
    At(6).Real(site.gCorrection);
    site.volumeDefinition = At(7).Choice(4);
    r.approach = At(8).Choice(2);
    LineReader line9 = At(9);
    // `attached` lets the regime number run straight into its target G.
    r.standardRegime = line9.Integer(true);
    if (r.standardRegime < -1 || r.standardRegime > 2)
        throw Fault{9, SettingsFileProblem::NotAChoice};
    line9.Real(r.targetG);
    r.measureIsBasalArea = At(10).Choice(2) != 1;
    s_.thinningYears.showYears = At(11).Choice(2);
    s_.thinningYears.intervalMode = At(12).Choice(3);
    LineReader line13 = At(13);
    // Any value other than 1 turns the user a0 off, but a0User is still read.
    site.useUserA0 = line13.Integer(true) == 1;
    line13.Real(site.a0User);
}

void SettingsReader::ReadColumns(int number, const VariableList& list, ColumnList& columns) {
    LineReader line = At(number);
    // A count of n means n + 1 item numbers may follow, as Columns writes `last`.
    const int count = line.Bounded(0, list.items - 1);
    // Indexed by item number, so no list may have more items than ColumnList::Size.
    bool checked[ColumnList::Size] = {};
    int item = 0;
    // Stops early at the first value that is not a number, such as the heading. Out-of-range items
    // are ignored, and a repeated item is counted once.
    for (int i = 0; i <= count && line.TryInteger(item); ++i)
        if (item >= 0 && item < list.items) checked[item] = true;
    // Unused columns hold vIter.
    std::fill(std::begin(columns.codes), std::end(columns.codes), int(vIter));
    int n = 0;
    // Columns come out in item order. For example, items 0, 3 and 5 of ThinningList give codes 0,
    // 11 and 13 with last 2.
    for (int i = 0; i < list.items; ++i)
        if (checked[i]) columns.codes[n++] = CodeOfItem(list, i);
    // With nothing checked, last stays 0 and column 0 holds vIter.
    columns.last = std::max(n - 1, 0);
}

void SettingsReader::ReadAxes(int number, std::array<int, 7>& codes) {
    LineReader line = At(number);
    for (int& code : codes) {
        code = line.Integer();
        // Each of the seven values must be a number, but an unknown code is replaced by vIter
        // instead of stopping the reading.
        if (code < 0 || code > vCumV) code = vIter;
    }
}

void SettingsReader::ReadFields() {
    SiteSettings& site = s_.site;
    RegimeSettings& r = s_.regime;
    At(19).Real(site.siteClass);
    At(20).Real(site.yieldClass);
    At(21).Real(site.standHeight);
    site.standAge = At(22).Bounded(1, MaxRows);
    r.thinStartAge = At(23).Bounded(1, MaxRows);
    r.thinEndAge = At(24).Bounded(1, MaxRows);
    s_.ages.tableStartAge = At(25).Bounded(1, MaxRows - 1);
    // The end must come after the start: a start of 30 allows ends 31..MaxRows.
    s_.ages.tableEndAge = At(26).Bounded(s_.ages.tableStartAge + 1, MaxRows);
    s_.thinningYears.fixedInterval = At(27).Bounded(1, 200);
    s_.thinningYears.intervalDivisor = At(28).Bounded(1, 200);
    const bool byG = r.measureIsBasalArea;
    At(29).Real(byG ? r.gTargetStart : r.rsTargetStart);
    At(30).Real(byG ? r.gTargetEnd : r.rsTargetEnd);
    At(31).Real(r.modeStart);
    At(32).Real(r.modeEnd);
    s_.tableFontSize = At(33).Bounded(1, 72);
}

// All `count` ages must be present, or the heading makes Integer throw. Example: "  3   20 25 30"
// is stored as "20, 25, 30, ", with the trailing separator.
void SettingsReader::ReadThinAges() {
    LineReader line = At(34);
    const int count = line.Bounded(0, MaxRows);
    std::string ages;
    for (int i = 0; i < count; ++i)
        ages += std::to_string(line.Integer()) + ", ";
    s_.thinningYears.ages = ages;
}

// Exactly `count` cells are taken, and anything after the last '#' used is ignored. Too few '#'
// gives MissingCells.
std::vector<std::string> SettingsReader::Cells(int number, int count) const {
    std::string_view rest = Line(number);
    std::vector<std::string> cells;
    for (int i = 0; i < count; ++i) {
        const std::size_t end = rest.find('#');
        if (end == std::string_view::npos) throw Fault{number, SettingsFileProblem::MissingCells};
        cells.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return cells;
}

void SettingsReader::ReadGrids() {
    const std::vector<std::string> inventory = Cells(35, MaxInventories * 4);
    // Cells go row by row: cell 6 goes to row 1, column 2.
    for (int i = 0; i < MaxInventories * 4; ++i)
        s_.site.inventory[std::size_t(i / 4)][std::size_t(i % 4)] = inventory[std::size_t(i)];
    const std::vector<std::string> soil = Cells(36, 4);
    std::copy(soil.begin(), soil.end(), s_.site.soil.begin());
    const std::vector<std::string> bounds = Cells(37, 8);
    ConstraintSettings& c = s_.constraints;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 2; ++col) {
            std::string text = bounds[std::size_t(row * 2 + col)];
            // Blanks are dropped first, so a cell of only blanks counts as empty.
            std::erase_if(text, IsBlank);
            double& bound = col == 0 ? c.min[std::size_t(row)] : c.max[std::size_t(row)];
            // Setting the sentinel first makes an empty cell mean no bound. The maximum of row 0
            // always ends as NoMaximum.
            bound = col == 0 ? NoMinimum : NoMaximum;
            if (text.empty() || (row == 0 && col == 1)) continue;
            // A comma is accepted as the decimal point.
            std::replace(text.begin(), text.end(), ',', '.');
            if (!LineReader::ToDouble(text, bound))
                throw Fault{37, SettingsFileProblem::NotANumber};
        }
    }
}

void SettingsReader::ReadEntries() {
    std::map<std::pair<int, int>, double> values;
    for (int number = 38; number <= int(lines_.size()); ++number) {
        const std::string_view text = Line(number);
        // An empty line also counts as blank and is skipped.
        if (std::all_of(text.begin(), text.end(), IsBlank)) continue;
        LineReader line(text, number);
        const int code = line.Integer();
        // A line with an unknown code is skipped before its row is read. A code that is not a
        // number still stops the reading.
        if (code < 0 || code >= NumVars) continue;
        const int row = line.Integer();
        // Stays 0 when nothing follows the row.
        double value = 0;
        line.Real(value);
        // The map keeps the last value for a code and row, and its order sorts the entries by code
        // and then by row.
        if (row >= 1 && row <= MaxRows) values[{code, row}] = value;
    }
    for (const auto& [at, value] : values)
        s_.entries.push_back({at.first, at.second, value});
}

TableSettings SettingsReader::Read() {
    Line(1);
    ReadDescription();
    ReadChoices();
    ReadColumns(14, BeforeList, s_.columns.beforeThin);
    ReadColumns(15, ThinningList, s_.columns.thinning);
    ReadColumns(16, RemainingList, s_.columns.remaining);
    ReadAxes(17, s_.graphX);
    ReadAxes(18, s_.graphY);
    ReadFields();
    ReadThinAges();
    ReadGrids();
    ReadEntries();
    // Values read from a file count as the user's own.
    s_.site.heightByUser = true;
    s_.site.yieldClassByUser = true;
    s_.ages.startAgeByUser = true;
    return s_;
}

} // namespace

SettingsFileReading ReadSettingsFile(std::string_view bytes) {
    SettingsFileReading reading;
    // `text` lives until the reader is done, which the line views need.
    const std::string text = Cp1252ToUtf8(bytes);
    try {
        reading.settings = SettingsReader(text).Read();
    } catch (const Fault& fault) {
        // The settings are reset, so values read before the fault are not passed on. Only a Fault
        // is caught.
        reading.settings = TableSettings();
        reading.line = fault.line;
        reading.problem = fault.problem;
    }
    return reading;
}

} // namespace zelvo
