// Zelvo: page 3 handlers: the species and site choices, the fields, the
// fixed growth-rate parameter.
#include "site/page_site.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/messages.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <cmath>

namespace {

constexpr int Beech = 0;
constexpr int SitkaSpruce = 4;
constexpr int SoilSource = 4;

} // namespace

// ---- Fields ---------------------------------------------------------------

// A field is read when it is left and when Enter is pressed; a rejected text
// keeps the focus in the field with its text selected. The field's own guard
// stops a second check while the message box has the focus.
void TSitePage::ConnectField(TEdit* field, bool (TSitePage::*read)()) {
    auto check = [this, field, read] {
        if (loading_) return;
        if ((this->*read)()) return;
        // The focus that comes back is no new entry into the field.
        if (!field->hasFocus()) returning_ = field;
        field->Reject();
    };
    connect(field, &TEdit::Exited, this, check);
    connect(field, &TEdit::EnterPressed, this, check);
}

void TSitePage::ConnectFields() {
    ConnectField(edtStandHeight, &TSitePage::ReadStandHeight);
    ConnectField(edtSiteClass, &TSitePage::ReadSiteClass);
    ConnectField(edtYieldClass, &TSitePage::ReadYieldClass);
    ConnectField(edtStandAge, &TSitePage::ReadStandAge);
    ConnectField(edtGcorrection, &TSitePage::ReadGcorrection);
    ConnectField(edtA0parameter, &TSitePage::ReadA0Field);
    for (TEdit* field : {edtStandHeight, edtSiteClass, edtYieldClass, edtStandAge})
        connect(field, &TEdit::Entered, this, [this, field] {
            if (returning_ == field)
                returning_ = nullptr;
            else
                emit stepUnlocked(5);
        });
    connect(edtGcorrection, &TEdit::Entered, this, &TSitePage::GcorrectionEnter);
    for (TStringGrid* grid : {sgInventory, sgSoil})
        connect(grid, &TStringGrid::EditTextChanged, this, [this] { emit stepUnlocked(5); });
}

bool TSitePage::ReadStandHeight() {
    const QString text = edtStandHeight->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::StandHeight, text, &v)) return false;
    zelvo::SiteHeight = v;
    heightByUser_ = true;
    return true;
}

bool TSitePage::ReadSiteClass() {
    const QString text = edtSiteClass->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::SiteClass, text, &v)) return false;
    zelvo::SiteClass = v;
    return true;
}

bool TSitePage::ReadYieldClass() {
    const QString text = edtYieldClass->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::YieldClass, text, &v)) return false;
    zelvo::YieldClass = v;
    yieldClassByUser_ = true;
    return true;
}

bool TSitePage::ReadStandAge() {
    const QString text = edtStandAge->text();
    double v = 0;
    if (!CheckInteger(text) || !CheckRange(RangeCode::StandAge, text, &v)) return false;
    zelvo::SiteAge = std::int32_t(v);
    return true;
}

bool TSitePage::ReadGcorrection() {
    const QString text = edtGcorrection->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::GCorrection, text, &v)) return false;
    zelvo::GCorrection = v;
    return true;
}

bool TSitePage::ReadA0Field() {
    // The field is read only while the user may type in it (fixed mode).
    if (!zelvo::UseUserA0) return true;
    return ReadUserA0parameter(edtA0parameter->text());
}

bool TSitePage::ReadUserA0parameter(const QString& text) {
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::GrowthParameter, text, &v)) {
        edtA0parameter->Reject();
        return false;
    }
    zelvo::A0User = v;
    return true;
}

void TSitePage::GcorrectionEnter() {
    if (returning_ == edtGcorrection) {
        returning_ = nullptr;
        return;
    }
    emit stepUnlocked(5);
    EstimateAndStore(true);
}

// ---- Choices --------------------------------------------------------------

void TSitePage::EstimateAndStore(bool showMessages) {
    zelvo::A0Estimated = EstimateA0parameter(showMessages);
    if (!zelvo::UseUserA0) edtA0parameter->setText(FormatFixed(zelvo::A0Estimated, 4));
}

void TSitePage::PresetUserA0parameter() {
    zelvo::A0User = zelvo::SiteConstantsOf(zelvo::CurSpecies).presetA0User;
}

// While the site class is still at its default, the stand-height field
// offers the height of the reference table at the age the age field shows:
// the next estimate reads the two fields as a pair, and a height for another
// age would greet the user with a site-class warning for inputs he never
// gave.
void TSitePage::DefaultStandHeight() {
    using namespace zelvo;
    if (heightByUser_ || !(SiteClass > 1.8 && SiteClass < 2.2)) return;
    int age = SiteAge;
    int shown = 0;
    if (ReadInteger(edtStandAge->text(), &shown) && shown >= 15 && shown <= 220) age = shown;
    const double Hg = RefHeight(CurSpecies, SiteClass, age);
    if (!IsPositive(Hg)) return;
    const double H = HeightIsMean() ? Hg : DomHeightFromMean(CurSpecies, Hg);
    if (!IsPositive(H)) return;
    SiteHeight = std::round(H * 10) / 10;
    edtStandHeight->setText(FormatGeneral(SiteHeight));
}

// Soil texture tells nothing about the growth of beech, and the Sitka spruce
// relation runs against intuition; the user is told when choosing them.
void TSitePage::SoilNotes() {
    if (rgSiteQuality->ItemIndex() != SoilSource) return;
    if (zelvo::CurSpecies == Beech) ErrorMessage(Tx(Txt::SoilNoEffect));
    if (zelvo::CurSpecies == SitkaSpruce)
        ErrorMessage(Tx(Txt::SoilNoEffect) + Tx(Txt::SoilSitkaAddition));
}

void TSitePage::rgSpeciesClick() {
    using namespace zelvo;
    const int item = rgSpecies->ItemIndex();
    if (item < 0) return;
    emit stepUnlocked(2);
    CurSpecies = std::uint8_t(std::max(Species(), 0));
    ShowSpeciesTexts();
    if (!yieldClassByUser_) {
        YieldClass = SiteConstantsOf(CurSpecies).defaultYieldClass;
        edtYieldClass->setText(FormatGeneral(YieldClass));
    }
    if (!UseUserA0) PresetUserA0parameter();
    DefaultStandHeight();
    SoilNotes();
    EstimateAndStore(true);
    emit speciesChanged(CurSpecies);
}

void TSitePage::rgHeightClick() {
    const int item = rgHeight->ItemIndex();
    if (item < 0) return;
    emit stepUnlocked(4);
    DefaultStandHeight();
    EstimateAndStore(true);
    emit heightDefinitionChanged(item == 0);
}

void TSitePage::rgSiteQualityClick() {
    if (rgSiteQuality->ItemIndex() < 0) return;
    SoilNotes();
    emit stepUnlocked(3);
    ShowSiteSource();
    EstimateAndStore(true);
}

void TSitePage::rgVolumeClick() {
    EstimateAndStore(true);
    const int item = rgVolume->ItemIndex();
    if (item < 0) return;
    if (zelvo::A0Estimated > 1e-12) emit stepUnlocked(6);
    zelvo::VolumeDef = std::uint8_t(item);
}

// ---- Fixed growth-rate parameter --------------------------------------------

// Estimated mode: raised panel in the button face, field disabled showing
// the estimate. Fixed mode: lowered panel in the button highlight, field
// enabled in the window colour showing the user's value.
void TSitePage::ShowA0Panel() {
    const bool fixed = zelvo::UseUserA0;
    const QPalette& pal = palette();
    const QColor panel = fixed ? pal.color(QPalette::Light) : pal.color(QPalette::Button);
    pnlA0parameter->setStyleSheet(
        QStringLiteral("#pnlA0parameter { background-color: %1; border: 2px %2 %3; }")
            .arg(panel.name(), fixed ? QStringLiteral("inset") : QStringLiteral("outset"),
                 pal.color(QPalette::Mid).name()));
    QPalette field = edtA0parameter->palette();
    const QColor base = fixed ? pal.color(QPalette::Base) : pal.color(QPalette::Button);
    field.setColor(QPalette::Active, QPalette::Base, base);
    field.setColor(QPalette::Inactive, QPalette::Base, base);
    field.setColor(QPalette::Disabled, QPalette::Base, base);
    edtA0parameter->setPalette(field);
    edtA0parameter->setEnabled(fixed);
}

void TSitePage::ShowA0Mode() {
    ShowA0Panel();
    if (zelvo::UseUserA0) edtA0parameter->setText(FormatGeneral(zelvo::A0User));
}

void TSitePage::ChangeA0parameterSettings() {
    zelvo::UseUserA0 = !zelvo::UseUserA0;
    ShowA0Panel();
    zelvo::A0Estimated = EstimateA0parameter(true);
    if (zelvo::UseUserA0) {
        edtA0parameter->setText(FormatGeneral(zelvo::A0User));
        edtA0parameter->selectAll();
    } else {
        edtA0parameter->setText(FormatFixed(zelvo::A0Estimated, 4));
    }
}

bool TSitePage::eventFilter(QObject* watched, QEvent* event) {
    // A right click opens the help pop-up and switches nothing.
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    if (watched == pnlA0parameter || watched == gbA0parameter || watched == lblA0parameter) {
        ChangeA0parameterSettings();
        if (watched == lblA0parameter && zelvo::UseUserA0) {
            edtA0parameter->setFocus(Qt::MouseFocusReason);
            edtA0parameter->selectAll();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSitePage::LeavePage() {
    zelvo::A0Estimated = EstimateA0parameter(false);
    if (!zelvo::UseUserA0 || entriesExist_)
        edtA0parameter->setText(FormatFixed(zelvo::A0Estimated, 4));
    else
        InfoMessage(Tx(Txt::FixedA0Note));
}
