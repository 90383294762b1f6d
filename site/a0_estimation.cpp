// Zelvo: the growth-rate parameter a0 and the site measures derived from
// whichever site information page 3 holds, and the result labels.
#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/messages.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/site_estimation.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "site/page_site.h"

#include <QLabel>
#include <cmath>

using namespace zelvo;

namespace {

bool HasText(const QString& text) {
    return !text.trimmed().isEmpty();
}

// Short citation of the species' reference yield table for the warning.
QString ShortCitation() {
    if (CurSpecies >= NumSpecies) return QStringLiteral("???");
    SelectRefTableCitation();
    return QString::fromStdString(RefTableCitation);
}

} // namespace

// While keyed-in table values exist the page is disabled, yet its input
// still counts.
bool TSitePage::Usable(const QWidget* w) const {
    const bool visible = w->isVisibleTo(this);
    return visible && (w->isEnabled() || entriesExist_);
}

bool TSitePage::InputsPresent() const {
    if (UseUserA0) return true;
    const TStringGrid* soil = sgSoil;
    if (Usable(soil)) {
        for (int c = 0; c < 4; ++c)
            if (HasText(soil->Cell(c, 1))) return true;
    }
    const TStringGrid* inventory = sgInventory;
    if (Usable(inventory)) {
        for (int r = 1; r <= 10; ++r)
            for (int c = 0; c < 4; ++c)
                if (HasText(inventory->Cell(c, r))) return true;
    }
    auto filled = [this](const TEdit* e) { return Usable(e) && HasText(e->text()); };
    return (filled(edtStandHeight) || filled(edtSiteClass) || filled(edtYieldClass)) &&
           filled(edtStandAge);
}

// The inventory grid as the estimate takes it: a series to fit, or else
// the height and age of its first inventory (a cell that cannot be read
// keeps the value accepted before).
void TSitePage::ReadInventoryInputs(bool showMessages, SiteInputs& in) {
    const InventoryReading reading = ReadInventoryData(showMessages);
    in.seriesUsable = reading.usable;
    in.series = reading.series;
    in.firstRowUsable = reading.firstRowUsable;
    in.firstRowHeight = SiteHeight;
    in.firstRowAge = SiteAge;
    if (reading.usable || !reading.firstRowUsable) return;
    ReadFloat(sgInventory->Cell(1, reading.firstRow), &in.firstRowHeight);
    ReadInteger(sgInventory->Cell(0, reading.firstRow), &in.firstRowAge);
}

// The site information of the chosen source. The grids are read (and
// speak) only for their own source.
SiteInputs TSitePage::ReadSiteInputs(bool showMessages) {
    SiteInputs in;
    in.species = CurSpecies;
    in.source = SiteSource(rgSiteQuality->ItemIndex());
    in.heightIsMean = HeightIsMean();
    in.useUserA0 = UseUserA0;
    in.a0User = A0User;
    in.standHeight = SiteHeight;
    in.siteClass = SiteClass;
    in.yieldClass = YieldClass;
    in.standAge = SiteAge;
    if (UseUserA0) return in;
    // A field's text counts only when it passes the field's own checks.
    RereadFloat(edtStandHeight->text(), RangeCode::StandHeight, in.standHeight);
    RereadFloat(edtSiteClass->text(), RangeCode::SiteClass, in.siteClass);
    RereadFloat(edtYieldClass->text(), RangeCode::YieldClass, in.yieldClass);
    RereadInteger(edtStandAge->text(), RangeCode::StandAge, in.standAge);
    if (in.source == SiteSource::Inventories) ReadInventoryInputs(showMessages, in);
    if (in.source == SiteSource::Soil) {
        in.soilValid = ReadSoilTextureData(showMessages);
        in.coarseSand = SoilCoarseSand;
    }
    return in;
}

double TSitePage::DeriveFromSource(bool showMessages) {
    const SiteInputs in = ReadSiteInputs(showMessages);
    const SiteEstimate estimate = EstimateSite(in, CurrentSiteState());
    StoreSiteState(estimate.site);
    // Always said: the user must know the site index is a stand-in.
    if (estimate.siteIndexFailed) ErrorMessage(Tx(Txt::SiteIndexError));
    // Site data that give nothing want the user's attention.
    if (!showMessages || in.useUserA0) return estimate.a0;
    if (in.source == SiteSource::Inventories && !in.seriesUsable && !in.firstRowUsable)
        sgInventory->setFocus(Qt::OtherFocusReason);
    if (in.source == SiteSource::Soil && !in.soilValid) sgSoil->setFocus(Qt::OtherFocusReason);
    return estimate.a0;
}

void TSitePage::WarnSiteClass(double a0, bool showMessages) {
    if (!showMessages || !(a0 > 0)) return;
    const double bound = SiteConstantsOf(CurSpecies).siteClassWarning;
    if (!(SiteClass < 1 || SiteClass > bound)) return;
    ErrorMessage(Tx(Txt::TraditionalWarning) + QStringLiteral("\r\n         (") + ShortCitation() +
                 Tx(Txt::CorrespondsToSiteClass) + FormatFixed(SiteClass, 1) +
                 Tx(Txt::ExtrapolationWarning));
}

// The table should not start before the stand of this site class is 2 m
// high; page 4 raises its start age unless the user typed one. An age that
// cannot be computed, or one beyond the end age, says nothing.
void TSitePage::RaiseStartAge() {
    const double age = AgeAtRefHeight(CurSpecies, SiteClass, 2.0);
    if (!IsPositive(age) || age >= TableEndAge) return;
    emit earliestStartAge(int(age) + 1);
}

void TSitePage::ShowResults(double a0) {
    shownResults_ = {a0, SiteIndex, SiteClass, YieldClass};
    RewriteResults();
}

// The labels are rewritten in the active language from the values shown.
void TSitePage::RewriteResults() {
    if (!shownResults_) return;
    const auto [a0, siteIndex, siteClass, yieldClass] = *shownResults_;
    const QString is = QStringLiteral(" = ");
    if (a0 <= 1e-12) {
        const QString unknown = QStringLiteral(" = ?");
        lblSI->setText(Tx(Txt::SiteIndexShort) + unknown);
        lblSC->setText(Tx(Txt::SiteClassShort) + unknown);
        lblYC->setText(Tx(Txt::YieldClassShort) + unknown);
    } else {
        lblSI->setText(Tx(Txt::SiteIndexShort) + is + FormatFixed(siteIndex, 1));
        lblSC->setText(Tx(Txt::SiteClassShort) + is + FormatFixed(siteClass, 2));
        lblYC->setText(Tx(Txt::YieldClassShort) + is + FormatFixed(yieldClass, 1));
    }
    lblA0->setText(Tx(Txt::RateParShort) + is + FormatFixed(a0, 4));
}

double TSitePage::EstimateA0parameter(bool showMessages) {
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
