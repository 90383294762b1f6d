// Zelvo: page 3 handlers: the species and site choices, the fields, the
// fixed growth-rate parameter.
#include "site/site_input.h"

#include "controls/form_services.h"
#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/messages.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/site_functions.h"
#include "engine/species_params.h"
#include "site/page_site.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <cmath>

namespace {

constexpr int Beech = 0;
constexpr int SitkaSpruce = 4;
constexpr int SoilSource = 4;

} // namespace

TSiteInput::TSiteInput(TSitePage& page, FormServices& form, QObject* parent)
    : QObject(parent), page_(page), form_(form) {
    ConnectFields();
    for (QWidget* w : {page_.pnlA0parameter, static_cast<QWidget*>(page_.gbA0parameter),
                       static_cast<QWidget*>(page_.lblA0parameter)})
        w->installEventFilter(this);
    page_.pnlA0parameter->setAttribute(Qt::WA_StyledBackground, true);
    ShowA0Panel();
}

void TSiteInput::Reset() {
    HeightByUser = false;
    YieldClassByUser = false;
    zelvo::UseUserA0 = false;
    ShowA0Panel();
}

bool TSiteInput::HeightIsMean() const {
    return page_.rgHeight->ItemIndex() == 1;
}

// ---- Fields ---------------------------------------------------------------

// A field is read when it is left and when Enter is pressed; a rejected text
// keeps the focus in the field with its text selected. The field's own guard
// stops a second check while the message box has the focus.
void TSiteInput::ConnectField(TEdit* field, bool (TSiteInput::*read)()) {
    auto check = [this, field, read] {
        if (form_.Loading()) return;
        if ((this->*read)()) return;
        // The focus that comes back is no new entry into the field.
        if (!field->hasFocus()) returning_ = field;
        field->Reject();
    };
    connect(field, &TEdit::Exited, this, check);
    connect(field, &TEdit::EnterPressed, this, check);
}

void TSiteInput::ConnectFields() {
    ConnectField(page_.edtStandHeight, &TSiteInput::ReadStandHeight);
    ConnectField(page_.edtSiteClass, &TSiteInput::ReadSiteClass);
    ConnectField(page_.edtYieldClass, &TSiteInput::ReadYieldClass);
    ConnectField(page_.edtStandAge, &TSiteInput::ReadStandAge);
    ConnectField(page_.edtGcorrection, &TSiteInput::ReadGcorrection);
    ConnectField(page_.edtA0parameter, &TSiteInput::ReadA0Field);
    for (TEdit* field :
         {page_.edtStandHeight, page_.edtSiteClass, page_.edtYieldClass, page_.edtStandAge})
        connect(field, &TEdit::Entered, this, [this, field] {
            if (returning_ == field)
                returning_ = nullptr;
            else
                form_.EnableStep(5);
        });
    connect(page_.edtGcorrection, &TEdit::Entered, this, &TSiteInput::GcorrectionEnter);
    for (TStringGrid* grid : {page_.sgInventory, page_.sgSoil})
        connect(grid, &TStringGrid::EditTextChanged, this, [this] { form_.EnableStep(5); });
}

bool TSiteInput::ReadStandHeight() {
    const QString text = page_.edtStandHeight->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::StandHeight, text, &v)) return false;
    zelvo::SiteHeight = v;
    HeightByUser = true;
    return true;
}

bool TSiteInput::ReadSiteClass() {
    const QString text = page_.edtSiteClass->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::SiteClass, text, &v)) return false;
    zelvo::SiteClass = v;
    return true;
}

bool TSiteInput::ReadYieldClass() {
    const QString text = page_.edtYieldClass->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::YieldClass, text, &v)) return false;
    zelvo::YieldClass = v;
    YieldClassByUser = true;
    return true;
}

bool TSiteInput::ReadStandAge() {
    const QString text = page_.edtStandAge->text();
    double v = 0;
    if (!CheckInteger(text) || !CheckRange(RangeCode::StandAge, text, &v)) return false;
    zelvo::SiteAge = std::int32_t(v);
    return true;
}

bool TSiteInput::ReadGcorrection() {
    const QString text = page_.edtGcorrection->text();
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::GCorrection, text, &v)) return false;
    zelvo::GCorrection = v;
    return true;
}

bool TSiteInput::ReadA0Field() {
    // The field is read only while the user may type in it (fixed mode).
    if (!zelvo::UseUserA0) return true;
    return ReadUserA0parameter(page_.edtA0parameter->text());
}

bool TSiteInput::ReadUserA0parameter(const QString& text) {
    double v = 0;
    if (!CheckFloat(text) || !CheckRange(RangeCode::GrowthParameter, text, &v)) {
        page_.edtA0parameter->Reject();
        return false;
    }
    zelvo::A0User = v;
    return true;
}

void TSiteInput::GcorrectionEnter() {
    if (returning_ == page_.edtGcorrection) {
        returning_ = nullptr;
        return;
    }
    form_.EnableStep(5);
    EstimateAndStore(true);
}

// ---- Choices --------------------------------------------------------------

void TSiteInput::EstimateAndStore(bool showMessages) {
    zelvo::A0Estimated = EstimateA0parameter(showMessages);
    if (!zelvo::UseUserA0) page_.edtA0parameter->setText(FormatFixed(zelvo::A0Estimated, 4));
}

void TSiteInput::PresetUserA0parameter() {
    zelvo::A0User = zelvo::SiteConstantsOf(zelvo::CurSpecies).presetA0User;
}

// While the site class is still at its default, the stand-height field
// offers the height of the reference table at the age the age field shows:
// the next estimate reads the two fields as a pair, and a height for another
// age would greet the user with a site-class warning for inputs he never
// gave.
void TSiteInput::DefaultStandHeight() {
    using namespace zelvo;
    if (HeightByUser || !(SiteClass > 1.8 && SiteClass < 2.2)) return;
    int age = SiteAge;
    int shown = 0;
    if (ReadInteger(page_.edtStandAge->text(), &shown) && shown >= 15 && shown <= 220) age = shown;
    const double Hg = RefHeight(CurSpecies, SiteClass, age);
    if (!IsPositive(Hg)) return;
    const double H = HeightIsMean() ? Hg : DomHeightFromMean(CurSpecies, Hg);
    if (!IsPositive(H)) return;
    SiteHeight = std::round(H * 10) / 10;
    page_.edtStandHeight->setText(FormatGeneral(SiteHeight));
}

// Soil texture tells nothing about the growth of beech, and the Sitka spruce
// relation runs against intuition; the user is told when choosing them.
void TSiteInput::SoilNotes() {
    if (page_.rgSiteQuality->ItemIndex() != SoilSource) return;
    if (zelvo::CurSpecies == Beech) ErrorMessage(Tx(Txt::SoilNoEffect));
    if (zelvo::CurSpecies == SitkaSpruce)
        ErrorMessage(Tx(Txt::SoilNoEffect) + Tx(Txt::SoilSitkaAddition));
}

void TSiteInput::rgSpeciesClick() {
    using namespace zelvo;
    const int item = page_.rgSpecies->ItemIndex();
    if (item < 0) return;
    form_.EnableStep(2);
    CurSpecies = 0;
    for (int code = 0; code < NumSpecies; ++code)
        if (SpecTable[code].loaded && SpecTable[code].radioPosition == item)
            CurSpecies = std::uint8_t(code);
    page_.ShowSpeciesTexts();
    if (!YieldClassByUser) {
        YieldClass = SiteConstantsOf(CurSpecies).defaultYieldClass;
        page_.edtYieldClass->setText(FormatGeneral(YieldClass));
    }
    if (!UseUserA0) PresetUserA0parameter();
    DefaultStandHeight();
    SoilNotes();
    EstimateAndStore(true);
    form_.SetFormCaption();
    if (hooks.speciesChanged) hooks.speciesChanged();
}

void TSiteInput::rgHeightClick() {
    const int item = page_.rgHeight->ItemIndex();
    if (item < 0) return;
    form_.EnableStep(4);
    DefaultStandHeight();
    EstimateAndStore(true);
    if (hooks.heightDefinitionChanged) hooks.heightDefinitionChanged(item == 0);
}

void TSiteInput::rgSiteQualityClick() {
    if (page_.rgSiteQuality->ItemIndex() < 0) return;
    SoilNotes();
    form_.EnableStep(3);
    form_.ShowStep4();
    EstimateAndStore(true);
}

void TSiteInput::rgVolumeClick() {
    EstimateAndStore(true);
    if (hooks.showA0param && hooks.showA0param())
        for (QWidget* w : {static_cast<QWidget*>(page_.lblA0parameter),
                           static_cast<QWidget*>(page_.edtA0parameter),
                           static_cast<QWidget*>(page_.gbA0parameter), page_.pnlA0parameter})
            w->setVisible(true);
    const int item = page_.rgVolume->ItemIndex();
    if (item < 0) return;
    if (zelvo::A0Estimated > 1e-12) form_.EnableStep(6);
    zelvo::VolumeDef = std::uint8_t(item);
}

// ---- Fixed growth-rate parameter --------------------------------------------

// Estimated mode: raised panel in the button face, field disabled showing
// the estimate. Fixed mode: lowered panel in the button highlight, field
// enabled in the window colour showing the user's value.
void TSiteInput::ShowA0Panel() {
    const bool fixed = zelvo::UseUserA0;
    const QPalette& pal = page_.palette();
    const QColor panel = fixed ? pal.color(QPalette::Light) : pal.color(QPalette::Button);
    page_.pnlA0parameter->setStyleSheet(
        QStringLiteral("#pnlA0parameter { background-color: %1; border: 2px %2 %3; }")
            .arg(panel.name(), fixed ? QStringLiteral("inset") : QStringLiteral("outset"),
                 pal.color(QPalette::Mid).name()));
    QPalette field = page_.edtA0parameter->palette();
    const QColor base = fixed ? pal.color(QPalette::Base) : pal.color(QPalette::Button);
    field.setColor(QPalette::Active, QPalette::Base, base);
    field.setColor(QPalette::Inactive, QPalette::Base, base);
    field.setColor(QPalette::Disabled, QPalette::Base, base);
    page_.edtA0parameter->setPalette(field);
    page_.edtA0parameter->setEnabled(fixed);
}

void TSiteInput::ShowA0Mode() {
    ShowA0Panel();
    if (zelvo::UseUserA0) page_.edtA0parameter->setText(FormatGeneral(zelvo::A0User));
}

void TSiteInput::ChangeA0parameterSettings() {
    zelvo::UseUserA0 = !zelvo::UseUserA0;
    ShowA0Panel();
    zelvo::A0Estimated = EstimateA0parameter(true);
    if (zelvo::UseUserA0) {
        page_.edtA0parameter->setText(FormatGeneral(zelvo::A0User));
        page_.edtA0parameter->selectAll();
    } else {
        page_.edtA0parameter->setText(FormatFixed(zelvo::A0Estimated, 4));
    }
}

bool TSiteInput::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
    // In click-help mode the main window opens the control's topic instead.
    if (form_.HelpMode()) return QObject::eventFilter(watched, event);
    if (watched == page_.pnlA0parameter || watched == page_.gbA0parameter ||
        watched == page_.lblA0parameter) {
        ChangeA0parameterSettings();
        if (watched == page_.lblA0parameter && zelvo::UseUserA0) {
            page_.edtA0parameter->setFocus(Qt::MouseFocusReason);
            page_.edtA0parameter->selectAll();
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TSiteInput::UpdateShowA0paramObjects(bool menuChecked, bool page4Enabled) {
    const bool show = menuChecked && page4Enabled;
    for (QWidget* w :
         {static_cast<QWidget*>(page_.lblA0parameter), static_cast<QWidget*>(page_.edtA0parameter),
          static_cast<QWidget*>(page_.gbA0parameter), page_.pnlA0parameter})
        w->setVisible(show);
}

void TSiteInput::LeavePage() {
    zelvo::A0Estimated = EstimateA0parameter(false);
    const bool entries = hooks.entriesExist && hooks.entriesExist();
    if (!zelvo::UseUserA0 || entries)
        page_.edtA0parameter->setText(FormatFixed(zelvo::A0Estimated, 4));
    else
        InfoMessage(Tx(Txt::FixedA0Note));
}
