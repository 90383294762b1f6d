// Zelvo: page 3's help: the topics of its controls, the help pop-ups and the
// click-for-help mode.
#include "site/page_site.h"

#include "controls/help_mode.h"
#include "controls/input_field.h"
#include "controls/page_helpers.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"

#include <QAction>
#include <QGroupBox>
#include <QToolButton>

namespace {

// Help topics (context numbers) of page 3.
enum Topic {
    // These numbers are registered with the help mode and emitted through helpRequested.
    SpeciesTopic = 4,
    SiteSourceTopic = 5,
    SiteQualityTopic = 6,
    HeightTopic = 7,
    InventoryTopic = 8,
    SiteIndexTopic = 9,
    SoilTopic = 10,
    GrowthParameterTopic = 11,
    VolumeTopic = 12,
};

} // namespace

// help_ is created here, so SetHelpMode, HelpMode and HelpContextOf may only be called after this
// method.
void TSitePage::BuildHelp() {
    help_ = new THelpMode(this);
    help_->SetContext(rgSpecies, SpeciesTopic, true);
    help_->SetContext(rgSiteQuality, SiteSourceTopic, true);
    help_->SetContext(gbSiteQuality, SiteQualityTopic);
    help_->SetContext(rgHeight, HeightTopic, true);
    help_->SetContext(sgInventory, InventoryTopic);
    help_->SetContext(gbSiteIndex, SiteIndexTopic);
    help_->SetContext(sgSoil, SoilTopic);
    // A click on the growth-parameter group switches between the estimated
    // and the fixed parameter, help or not.
    help_->SetContext(gbA0parameter, GrowthParameterTopic, true);
    // The G-correction group shares the growth-parameter topic.
    help_->SetContext(gbGcorrection, GrowthParameterTopic);
    help_->SetContext(rgVolume, VolumeTopic, true);
    help_->SetCursorWidgets({this, rgSpecies, rgSiteQuality, rgHeight, rgVolume, gbSiteIndex,
                             gbA0parameter, gbSiteQuality});
    // Help requests from the help mode are passed on as the page's own signal.
    connect(help_, &THelpMode::helpRequested, this, &TSitePage::helpRequested);
    // The help button only switches the mode on; it never switches it off.
    connect(sbtnHelpP3, &QToolButton::clicked, this, [this] { SetHelpMode(true); });

    // Each pop-up item calls its context function when triggered, and emits only if the result is
    // nonzero.
    auto popup = [this](const char* name, std::initializer_list<QWidget*> on, auto context) {
        QAction* item = AttachHelpPopup(QString::fromLatin1(name), on, this);
        connect(item, &QAction::triggered, this, [this, context] {
            if (const int c = context()) emit helpRequested(c);
        });
        return item;
    };
    // A fixed topic is wrapped as a function, so fixed and computed topics fit the same pop-up
    // helper.
    auto fixed = [](int c) { return [c] { return c; }; };
    miHelp3s1 = popup("miHelp3s1", {rgSpecies}, fixed(SpeciesTopic));
    miHelp3s2 = popup("miHelp3s2", {rgSiteQuality}, fixed(SiteSourceTopic));
    miHelp3s3 = popup("miHelp3s3", {rgHeight}, fixed(HeightTopic));
    // This item shares three controls, and its topic is chosen when it is triggered.
    miHelp3s4 = popup("miHelp3s4", {sgInventory, sgSoil, gbSiteIndex},
                      [this] { return SiteInputsContext(); });
    miHelp3s5 = popup("miHelp3s5", {rgVolume}, fixed(VolumeTopic));
    miHelp3s6 = popup("miHelp3s6", {gbA0parameter, gbGcorrection}, fixed(GrowthParameterTopic));
    miHelp3s7 = popup("miHelp3s7", {gbSiteQuality}, fixed(SiteQualityTopic));
}

// The first visible control wins, checked in the order inventory, soil, site index. It returns 0
// when none is visible, and the pop-up then stays silent.
int TSitePage::SiteInputsContext() const {
    if (sgInventory->isVisibleTo(this)) return InventoryTopic;
    if (sgSoil->isVisibleTo(this)) return SoilTopic;
    if (gbSiteIndex->isVisibleTo(this)) return SiteIndexTopic;
    return 0;
}

void TSitePage::SetHelpMode(bool on) {
    help_->SetOn(on);
}

bool TSitePage::HelpMode() const {
    return help_->IsOn();
}

int TSitePage::HelpContextOf(const QWidget* control) const {
    return help_->ContextOf(control);
}
