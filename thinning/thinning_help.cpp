// Zelvo: the help of pages 4 and 5: the topics of their controls, the help
// pop-ups and the click-for-help mode.
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"

#include "controls/help_mode.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

// Help topics (context numbers) of pages 4 and 5.
enum Topic {
    // These numbers are the contexts sent with helpRequested; pages 4 and 5 draw on this one enum.
    RegimeTopic = 13,
    FirstLastThinningTopic = 14,
    AgeRangeTopic = 15,
    ConstraintsTopic = 16,
    InitialStateTopic = 17,
    IntervalTopic = 18,
    ShownYearsTopic = 19,
    BeforeThinningTopic = 20,
    ThinningTopic = 21,
    RemainingTopic = 22,
};

// A menu item opens its fixed topic at once by emitting the page's helpRequested, without going
// through click-for-help mode.
template <class Page> void OpenOnTrigger(QAction* item, Page* page, int context) {
    QObject::connect(item, &QAction::triggered, page,
                     [page, context] { emit page->helpRequested(context); });
}

} // namespace

// ---- Page 4 -----------------------------------------------------------------

void TThinningPage::BuildHelp() {
    help_ = new THelpMode(this);
    // A group box and the radio group inside it share a topic, so either one leads to the same
    // help.
    help_->SetContext(rgPreset, RegimeTopic, true);
    help_->SetContext(gbTargetG, RegimeTopic);
    help_->SetContext(rgTargetG, RegimeTopic, true);
    help_->SetContext(gbThinning, FirstLastThinningTopic);
    help_->SetContext(rgMeasure, FirstLastThinningTopic, true);
    help_->SetContext(gbAgeRange, AgeRangeTopic);
    help_->SetContext(sgConstraints, ConstraintsTopic);
    help_->SetContext(sgInitState, InitialStateTopic);
    help_->SetCursorWidgets({this, rgPreset, rgTargetG, gbThinning, sgConstraints, gbAgeRange});
    // The help mode's requests go out as the page's own helpRequested.
    connect(help_, &THelpMode::helpRequested, this, &TThinningPage::helpRequested);
    // The button only turns click-for-help mode on; nothing here turns it off.
    connect(sbtnHelpP4, &QToolButton::clicked, this, [this] { SetHelpMode(true); });
    OpenOnTrigger(miHelp4s1, this, RegimeTopic);
    OpenOnTrigger(miHelp4s2, this, RegimeTopic);
    OpenOnTrigger(miHelp4s3, this, FirstLastThinningTopic);
    OpenOnTrigger(miHelp4s4, this, ConstraintsTopic);
    OpenOnTrigger(miHelp4s5, this, AgeRangeTopic);
    OpenOnTrigger(miHelp4s6, this, InitialStateTopic);
}

void TThinningPage::SetHelpMode(bool on) {
    help_->SetOn(on);
}

bool TThinningPage::HelpMode() const {
    return help_->IsOn();
}

// Gives whatever context the help mode holds for the control.
int TThinningPage::HelpContextOf(const QWidget* control) const {
    return help_->ContextOf(control);
}

// ---- Page 5 -----------------------------------------------------------------

void TTablesPage::BuildHelp() {
    help_ = new THelpMode(this);
    // Each table label and its grid share one topic, and the shown-years panel shares one with its
    // radio group.
    help_->SetContext(pnlLabels, ShownYearsTopic);
    help_->SetContext(rgShowYears, ShownYearsTopic, true);
    help_->SetContext(lblBeforeThin, BeforeThinningTopic);
    help_->SetContext(lblThinning, ThinningTopic);
    help_->SetContext(lblRemaining, RemainingTopic);
    help_->SetContext(sgBeforeThin, BeforeThinningTopic);
    help_->SetContext(sgThinning, ThinningTopic);
    help_->SetContext(sgRemaining, RemainingTopic);
    help_->SetContext(rgThinInterval, IntervalTopic, true);
    // All three interval fields answer with the interval topic.
    for (QWidget* field :
         std::initializer_list<QWidget*>{edtThinInterval1, edtThinInterval2, edtThinYear})
        help_->SetContext(field, IntervalTopic);
    for (QWidget* updown : std::initializer_list<QWidget*>{udThinInterval1, udThinInterval2})
        help_->SetContext(updown, IntervalTopic, true);
    help_->SetCursorWidgets({this, pnlLabels, pnlThinYears, sgBeforeThin, sgThinning, sgRemaining});
    connect(help_, &THelpMode::helpRequested, this, &TTablesPage::helpRequested);
    connect(sbtnHelpP5, &QToolButton::clicked, this, [this] { SetHelpMode(true); });
    OpenOnTrigger(miHelp5s1, this, ShownYearsTopic);
    OpenOnTrigger(miHelp5s2, this, IntervalTopic);
    // The fields' item answers only while one of them takes input.
    connect(miHelp5s3, &QAction::triggered, this, [this] {
        // The first enabled field emits the topic once and stops the loop.
        for (QWidget* field :
             std::initializer_list<QWidget*>{edtThinInterval1, edtThinInterval2, edtThinYear})
            if (field->isEnabled()) {
                emit helpRequested(IntervalTopic);
                return;
            }
    });
    connect(miTableHelp, &QAction::triggered, this, [this] {
        // The topic follows the grid with focus; when neither of the first two grids has it, the
        // remaining grid's topic is used.
        if (sgBeforeThin->hasFocus())
            emit helpRequested(BeforeThinningTopic);
        else if (sgThinning->hasFocus())
            emit helpRequested(ThinningTopic);
        else
            emit helpRequested(RemainingTopic);
    });
}

void TTablesPage::SetHelpMode(bool on) {
    help_->SetOn(on);
}

bool TTablesPage::HelpMode() const {
    return help_->IsOn();
}

// Same lookup as page 4, on page 5's own help mode.
int TTablesPage::HelpContextOf(const QWidget* control) const {
    return help_->ContextOf(control);
}
