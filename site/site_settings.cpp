// Zelvo: page 3's part of the settings model of a table.
#include "site/page_site.h"

#include "controls/input_checks.h"
#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "engine/model_state.h"
#include "engine/species_params.h"
#include "engine/table_settings.h"

using namespace zelvo;

namespace {

// The short-circuit keeps SpecTable from being indexed for an unknown species. An unknown or
// unloaded species gives -1.
int ItemOfSpecies(int species) {
    return KnownSpecies(species) && SpecTable[species].loaded ? SpecTable[species].radioPosition
                                                              : -1;
}

} // namespace

// A field's value is its text when that passes the field's checks, else the
// value accepted before.
void TSitePage::WriteSettings(TableSettings& settings) const {
    SiteSettings& s = settings.site;
    s.species = Species();
    s.source = rgSiteQuality->ItemIndex();
    s.heightDefinition = rgHeight->ItemIndex();
    s.volumeDefinition = rgVolume->ItemIndex();
    s.standHeight = SiteHeight;
    RereadFloat(edtStandHeight->text(), RangeCode::StandHeight, s.standHeight);
    s.siteClass = SiteClass;
    RereadFloat(edtSiteClass->text(), RangeCode::SiteClass, s.siteClass);
    s.yieldClass = YieldClass;
    RereadFloat(edtYieldClass->text(), RangeCode::YieldClass, s.yieldClass);
    s.standAge = SiteAge;
    RereadInteger(edtStandAge->text(), RangeCode::StandAge, s.standAge);
    // Every inventory row is copied as raw text, even invalid text, with grid rows offset by one.
    for (int row = 0; row < MaxInventories; ++row)
        for (int col = 0; col < 4; ++col)
            s.inventory[row][col] = sgInventory->Cell(col, row + 1).toStdString();
    for (int col = 0; col < 4; ++col)
        s.soil[col] = sgSoil->Cell(col, 1).toStdString();
    s.gCorrection = GCorrection;
    RereadFloat(edtGcorrection->text(), RangeCode::GCorrection, s.gCorrection);
    // The user's a0 is saved whether or not fixed mode is on.
    s.useUserA0 = UseUserA0;
    s.a0User = A0User;
    s.heightByUser = heightByUser_;
    s.yieldClassByUser = yieldClassByUser_;
}

void TSitePage::TakeSettings(const TableSettings& settings) {
    const SiteSettings& s = settings.site;
    // A species that is not loaded selects item -1.
    rgSpecies->SetItemIndexQuietly(ItemOfSpecies(s.species));
    rgSiteQuality->SetItemIndexQuietly(s.source);
    rgHeight->SetItemIndexQuietly(s.heightDefinition);
    rgVolume->SetItemIndexQuietly(s.volumeDefinition);
    edtStandHeight->setText(FormatGeneral(s.standHeight));
    edtSiteClass->setText(FormatGeneral(s.siteClass));
    edtYieldClass->setText(FormatGeneral(s.yieldClass));
    edtStandAge->setText(QString::number(s.standAge));
    for (int row = 0; row < MaxInventories; ++row)
        for (int col = 0; col < 4; ++col)
            sgInventory->SetCell(col, row + 1, QString::fromStdString(s.inventory[row][col]));
    for (int col = 0; col < 4; ++col)
        sgSoil->SetCell(col, 1, QString::fromStdString(s.soil[col]));
    edtGcorrection->setText(FormatGeneral(s.gCorrection));
    // Restoring these flags keeps a later species choice from overwriting a saved yield class or
    // stand height.
    heightByUser_ = s.heightByUser;
    yieldClassByUser_ = s.yieldClassByUser;
    // This runs after the fields, so the a0 panel and field are redrawn for the mode in force.
    ShowA0Mode();
    ShowSpeciesTexts();
}
