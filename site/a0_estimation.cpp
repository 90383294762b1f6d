// Zelvo: the growth-rate parameter a0 and the site measures derived from
// whichever site information page 3 holds, and the result labels.
#include "engine/model_state.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "site/page_site.h"
#include "site/site_input.h"
#include "ui/controls/input_checks.h"
#include "ui/controls/input_field.h"
#include "ui/controls/messages.h"
#include "ui/controls/radio_group.h"
#include "ui/controls/string_grid.h"
#include "ui/controls/texts.h"

#include <QLabel>
#include <cmath>

using namespace zelvo;

namespace {

enum Source {
    Inventories = 0,
    HeightAtAge = 1,
    SiteClassSource = 2,
    YieldClassSource = 3,
    Soil = 4
};

bool HasText(const QString& text) {
    return !text.trimmed().isEmpty();
}

// Short citation of the species' reference yield table for the warning.
QString ShortCitation() {
    if (CurSpecies >= NumSpecies) return QStringLiteral("???");
    SelectRefTableCitation();
    return QString::fromStdString(RefTableCitation);
}

// A field is re-read for the estimate only when its text passes the field's
// own checks; otherwise the value accepted before stays.
void RereadFloat(const TEdit* field, int rangeCode, double& target) {
    double v = 0;
    const RangeBounds b = RangeOf(rangeCode);
    if (ReadFloat(field->text(), &v) && v >= b.min && v <= b.max) target = v;
}

void RereadAge(const TEdit* field, std::int32_t& target) {
    int v = 0;
    const RangeBounds b = RangeOf(9);
    if (ReadInteger(field->text(), &v) && v >= b.min && v <= b.max) target = v;
}

} // namespace

void TSiteInput::SetSiteHeights(bool enteredIsDominant) {
    if (enteredIsDominant) {
        SiteHD = SiteHeight;
        SiteHg = MeanHeightFromDom(CurSpecies, SiteHD);
    } else {
        SiteHg = SiteHeight;
        SiteHD = DomHeightFromMean(CurSpecies, SiteHg);
    }
}

// While keyed-in table values exist the page is disabled, yet its input
// still counts.
bool TSiteInput::Usable(const QWidget* w) const {
    const bool visible = w->isVisibleTo(&page_);
    const bool entries = hooks.entriesExist && hooks.entriesExist();
    return visible && (w->isEnabled() || entries);
}

bool TSiteInput::InputsPresent() const {
    if (UseUserA0) return true;
    const TStringGrid* soil = page_.sgSoil;
    if (Usable(soil)) {
        for (int c = 0; c < 4; ++c)
            if (HasText(soil->Cell(c, 1))) return true;
    }
    const TStringGrid* inventory = page_.sgInventory;
    if (Usable(inventory)) {
        for (int r = 1; r <= 10; ++r)
            for (int c = 0; c < 4; ++c)
                if (HasText(inventory->Cell(c, r))) return true;
    }
    auto filled = [this](const TEdit* e) { return Usable(e) && HasText(e->text()); };
    return (filled(page_.edtStandHeight) || filled(page_.edtSiteClass) ||
            filled(page_.edtYieldClass)) &&
           filled(page_.edtStandAge);
}

// Site measures that follow from a0 alone: the site index, and the site and
// yield classes of a stand with that height at age 50.
double TSiteInput::DeriveFromA0(double a0) {
    UseA0Model = true;
    SiteIndex = SiteIndexFromA0(CurSpecies, a0);
    SiteAge = 50;
    SiteHeight = SiteIndex;
    SetSiteHeights(true);
    SiteClass = SiteClassFromHeight(CurSpecies, 50, SiteHg);
    YieldClass = YieldClassFromSiteClass(CurSpecies, SiteClass);
    return a0;
}

double TSiteInput::DeriveFromHeightAndAge() {
    UseA0Model = false;
    SetSiteHeights(!HeightIsMean());
    SiteClass = SiteClassFromHeight(CurSpecies, SiteAge, SiteHg);
    YieldClass = YieldClassFromHeight(CurSpecies, SiteAge, SiteHg);
    SiteIndex = DomHeightAtAge(CurSpecies, SiteHD, SiteAge, 50);
    return A0FromSiteIndex(CurSpecies, SiteIndex);
}

double TSiteInput::DeriveFromInventory(bool showMessages) {
    const InventoryReading reading = ReadInventoryData(showMessages);
    if (reading.usable) {
        const double a0 = FitGrowthParameter(reading.series, CurSpecies);
        return DeriveFromA0(a0);
    }
    if (reading.firstRowUsable) {
        double height = 0;
        int age = 0;
        if (ReadFloat(page_.sgInventory->Cell(1, reading.firstRow), &height)) SiteHeight = height;
        if (ReadInteger(page_.sgInventory->Cell(0, reading.firstRow), &age)) SiteAge = age;
        return DeriveFromHeightAndAge();
    }
    if (showMessages) page_.sgInventory->setFocus(Qt::OtherFocusReason);
    return 0;
}

double TSiteInput::DeriveFromSoil(bool showMessages) {
    UseA0Model = true;
    if (ReadSoilTextureData(showMessages))
        return DeriveFromA0(A0FromSoil(CurSpecies, SoilCoarseSand));
    if (showMessages) page_.sgSoil->setFocus(Qt::OtherFocusReason);
    return 0;
}

double TSiteInput::DeriveFromSource(bool showMessages) {
    if (UseUserA0) return DeriveFromA0(A0User);
    switch (page_.rgSiteQuality->ItemIndex()) {
    case Inventories:
        UseA0Model = true;
        return DeriveFromInventory(showMessages);
    case HeightAtAge: {
        RereadFloat(page_.edtStandHeight, 7, SiteHeight);
        RereadAge(page_.edtStandAge, SiteAge);
        const double a0 = DeriveFromHeightAndAge();
        if (SiteIndex >= 0) return a0;
        // Always said: the user must know the site index is a stand-in.
        ErrorMessage(Tx(Txt::SiteIndexError));
        SiteIndex = MaxSiteIndex[CurSpecies];
        return SiteClass >= -10 ? A0FromSiteIndex(CurSpecies, SiteIndex) : 0;
    }
    case SiteClassSource:
        RereadFloat(page_.edtSiteClass, 6, SiteClass);
        RereadAge(page_.edtStandAge, SiteAge);
        UseA0Model = false;
        SiteHeight = RefHeight(CurSpecies, SiteClass, SiteAge);
        SetSiteHeights(false);
        YieldClass = YieldClassFromHeight(CurSpecies, SiteAge, SiteHg);
        SiteIndex = DomHeightAtAge(CurSpecies, SiteHD, SiteAge, 50);
        return A0FromSiteIndex(CurSpecies, SiteIndex);
    case YieldClassSource:
        RereadFloat(page_.edtYieldClass, 8, YieldClass);
        RereadAge(page_.edtStandAge, SiteAge);
        UseA0Model = false;
        SiteClass = SiteClassFromYieldClass(CurSpecies, YieldClass);
        SiteHeight = RefHeight(CurSpecies, SiteClass, SiteAge);
        SetSiteHeights(false);
        SiteIndex = DomHeightAtAge(CurSpecies, SiteHD, SiteAge, 50);
        return A0FromSiteIndex(CurSpecies, SiteIndex);
    case Soil:
        return DeriveFromSoil(showMessages);
    default:
        UseA0Model = false;
        SiteClass = 2.0;
        SiteAge = 20;
        SiteHeight = RefHeight(CurSpecies, 2.0, 20);
        SetSiteHeights(false);
        YieldClass = YieldClassFromHeight(CurSpecies, 20, SiteHg);
        SiteIndex = DomHeightAtAge(CurSpecies, SiteHD, 20, 50);
        return A0FromSiteIndex(CurSpecies, SiteIndex);
    }
}

void TSiteInput::WarnSiteClass(double a0, bool showMessages) {
    if (!showMessages || !(a0 > 0)) return;
    const double bound = SiteConstantsOf(CurSpecies).siteClassWarning;
    if (!(SiteClass < 1 || SiteClass > bound)) return;
    ErrorMessage(Tx(Txt::TraditionalWarning) + QStringLiteral("\r\n         (") + ShortCitation() +
                 Tx(Txt::CorrespondsToSiteClass) + FormatFixed(SiteClass, 1) +
                 Tx(Txt::ExtrapolationWarning));
}

// The table should not start before the stand of this site class is 2 m
// high. An age that cannot be computed, or one that leaves no room before
// the end age, changes nothing.
void TSiteInput::RaiseStartAge() {
    if (hooks.startAgeByUser && hooks.startAgeByUser()) return;
    const double age = AgeAtRefHeight(CurSpecies, SiteClass, 2.0);
    if (!IsPositive(age) || age >= TableEndAge) return;
    const int n = int(age) + 1;
    if (TableStartAge < n && n < TableEndAge) {
        TableStartAge = n;
        if (hooks.showStartAge) hooks.showStartAge(n);
    }
}

void TSiteInput::ShowResults(double a0) {
    const QString is = QStringLiteral(" = ");
    if (a0 <= 1e-12) {
        const QString unknown = QStringLiteral(" = ?");
        page_.lblSI->setText(Tx(Txt::SiteIndexShort) + unknown);
        page_.lblSC->setText(Tx(Txt::SiteClassShort) + unknown);
        page_.lblYC->setText(Tx(Txt::YieldClassShort) + unknown);
    } else {
        page_.lblSI->setText(Tx(Txt::SiteIndexShort) + is + FormatFixed(SiteIndex, 1));
        page_.lblSC->setText(Tx(Txt::SiteClassShort) + is + FormatFixed(SiteClass, 2));
        page_.lblYC->setText(Tx(Txt::YieldClassShort) + is + FormatFixed(YieldClass, 1));
    }
    page_.lblA0->setText(Tx(Txt::RateParShort) + is + FormatFixed(a0, 4));
}

double TSiteInput::EstimateA0parameter(bool showMessages) {
    double a0 = 0;
    if (InputsPresent()) {
        a0 = DeriveFromSource(showMessages);
        if (!(a0 >= 0) && showMessages) ErrorMessage(Tx(Txt::NegativeA0Warning));
        WarnSiteClass(a0, showMessages);
        RaiseStartAge();
    }
    ShowResults(a0);
    return a0;
}
