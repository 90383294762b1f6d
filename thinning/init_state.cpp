// Zelvo: the initial-state grid of page 4.
#include "thinning/init_state.h"

#include "controls/form_services.h"
#include "controls/input_checks.h"
#include "controls/messages.h"
#include "controls/string_grid.h"
#include "controls/texts.h"
#include "engine/model_state.h"
#include "engine/table_rules.h"
#include "thinning/page_thinning.h"
#include "thinning/table_writer.h"

#include <QPainter>

using namespace zelvo;

TInitStateGrid::TInitStateGrid(FormServices& form, TThinningPage& page4, TTableWriter& writer,
                               Hooks hooks, QObject* parent)
    : QObject(parent), form_(form), page4_(page4), writer_(writer), hooks_(std::move(hooks)) {
    TStringGrid* g = page4_.sgInitState;
    g->SetDrawCellHook(
        [this](QPainter& p, int col, int row, const QRect& rect, TStringGrid::CellState s) {
            sgInitStateDrawCell(p, col, row, rect, s.selected, s.fixed);
        });
}

bool TInitStateGrid::Blocked(int code) const {
    return hooks_.entryBlocked && hooks_.entryBlocked(code, 1);
}

void TInitStateGrid::sgInitStateEnter() {
    if (!(hooks_.thinEntriesExist && hooks_.thinEntriesExist())) form_.EnableStepFinal();
    EditSessionOpen = false;
}

void TInitStateGrid::sgInitStateSetEditText(int, int row, const QString&) {
    if (!(hooks_.thinEntriesExist && hooks_.thinEntriesExist())) form_.EnableStepFinal();
    const int v = writer_.InitStateVariableOfRow(row);
    if (!EditSessionOpen && Blocked(v)) {
        ErrorMessage(Tx(Txt::VariableBlocked));
        page4_.sgInitState->SetCell(1, row, FormatFixed(StandTable[v][1], zelvo::Decimals(v)));
    }
    EditSessionOpen = true;
}

void TInitStateGrid::sgInitStateDrawCell(QPainter& p, int col, int row, const QRect& rect,
                                         bool selected, bool fixed) {
    const TStringGrid* g = page4_.sgInitState;
    const int v = writer_.InitStateVariableOfRow(row);
    const bool entered = EnteredFlags[v][1];
    const bool marked = writer_.Marks.At(v, 1);
    QColor back, text;
    if (!g->StateColours(fixed, selected, back, text)) {
        if (entered)
            back = QColor(250, 250, 150);
        else if (Blocked(v))
            back = QColor(190, 250, 190);
        else if (marked)
            back = QColor(250, 190, 190);
        if (marked)
            text = QColor(220, 0, 0);
        else if (entered)
            text = QColor(0, 128, 0);
    }
    g->PaintCell(p, col, row, rect, back, text);
}
