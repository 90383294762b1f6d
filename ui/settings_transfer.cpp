// Zelvo: the settings model of the table in the window: gathered from the
// pages, and shown by them.
#include "ui/main_window.h"

#include "engine/table_settings.h"
#include "graphs/dialogs.h"
#include "graphs/page_graphs.h"
#include "site/page_site.h"
#include "thinning/page_tables.h"
#include "thinning/page_thinning.h"
#include "ui/pages_text.h"

using namespace zelvo;

// Each page writes its own fields into one TableSettings, in page order. The keyed-in values are
// put in after page 5 and before page 6. The graph window and page 7 follow, and the window's own
// table font size is set last.
TableSettings TForm1::Settings() const {
    TableSettings s;
    TabSheet3->WriteSettings(s);
    TabSheet4->WriteSettings(s);
    TabSheet5->WriteSettings(s);
    s.entries = EnteredValues();
    TabSheet6->WriteSettings(s);
    GraphForm->WriteSettings(s);
    TabSheet7->WriteSettings(s);
    s.tableFontSize = tableFontSize_;
    return s;
}

// ApplyTableSettings runs before any page takes its fields, and the variable form takes them as
// well. The description then counts as edited, and the font size is copied back. Step 4's site
// source is shown only when s.site.source is 0 or more. The entry counts and the caption are
// refreshed last, after every page holds the new values.
void TForm1::TakeSettings(const TableSettings& s) {
    ApplyTableSettings(s);
    TabSheet3->TakeSettings(s);
    TabSheet4->TakeSettings(s);
    TabSheet5->TakeSettings(s);
    TabSheet6->TakeSettings(s);
    GraphForm->TakeSettings(s);
    VariableForm->TakeSettings(s);
    TabSheet7->TakeSettings(s);
    descriptionEdited_ = true;
    tableFontSize_ = s.tableFontSize;
    if (s.site.source >= 0) ShowStep4();
    RefreshEntryState();
    SetFormCaption();
}
