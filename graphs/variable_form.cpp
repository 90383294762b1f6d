// Zelvo: the variable dialog: which variables the three table grids show.
#include "graphs/variable_form.h"

#include "controls/texts.h"
#include "engine/table_settings.h"
#include "graphs/chart.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

using namespace zelvo;

namespace {

// Item counts of the three lists, the age in item 0 included.
constexpr int ListSizes[3] = {9, 11, 28};

// Item i of each list shows this variable (the age heads every list).
int VariableOfItem(int list, int item) {
    // The age heads every list; the other items map as list 0 items 1..8 to codes 1..8, list 1
    // items 1..10 to codes 9..18, list 2 items 1..27 to codes 19..45.
    if (item == 0) return vT;
    return list == 0 ? item : list == 1 ? item + 8 : item + 18;
}

ColumnList& ListOf(TableColumns& c, int k) {
    // Any k other than 0 or 1 gives the remaining-stand columns.
    return k == 0 ? c.beforeThin : k == 1 ? c.thinning : c.remaining;
}

// An item moves its check to its other height form unless that one is
// checked already.
void MoveCheck(QListWidget* list, int to, int from) {
    // Example: with "from" checked and "to" unchecked the check moves to "to"; with "to" already
    // checked nothing changes; with both unchecked both stay unchecked.
    if (list->item(to)->checkState() == Qt::Checked) return;
    list->item(to)->setCheckState(list->item(from)->checkState());
    list->item(from)->setCheckState(Qt::Unchecked);
}

} // namespace

TVariableForm::TVariableForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVariableForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(650, 258);
    auto* g = new QGridLayout(this);
    QListWidget** lists[3] = {&clbBeforeThin, &clbThinning, &clbRemaining};
    QLabel** labels[3] = {&lblBeforeThin, &lblThinning, &lblRemaining};
    const char* listNames[3] = {"clbBeforeThin", "clbThinning", "clbRemaining"};
    const char* labelNames[3] = {"lblBeforeThin", "lblThinning", "lblRemaining"};
    for (int k = 0; k < 3; ++k) {
        auto* list = new QListWidget(this);
        list->setObjectName(QLatin1String(listNames[k]));
        for (int i = 0; i < ListSizes[k]; ++i) {
            auto* item = new QListWidgetItem(list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(labelNames[k]));
        label->setBuddy(list);
        g->addWidget(label, 0, k);
        g->addWidget(list, 1, k);
        *lists[k] = list;
        *labels[k] = label;
    }
    // The lists must exist before the default settings set their checks; the dominant height then
    // takes the height checks.
    TableSettings defaults;
    TakeSettings(defaults);
    InitialiseCheckListBoxes(true);
    // No receiver can be connected yet, so this emit only fills columns_ and checked_.
    SetVariables();
    // Closing applies the checks, by the close box as by Esc.
    connect(this, &QDialog::finished, this, &TVariableForm::SetVariables);
}

QListWidget* TVariableForm::List(int k) const {
    return k == 0 ? clbBeforeThin : k == 1 ? clbThinning : clbRemaining;
}

void TVariableForm::SetLanguage() {
    setWindowTitle(Tx(Txt::VariableCaption));
    lblBeforeThin->setText(Tx(Txt::VarLblBeforeThin));
    lblThinning->setText(Tx(Txt::VarLblThinning));
    lblRemaining->setText(Tx(Txt::VarLblRemaining));
    // Besides the names, this sets the checks back to those last applied.
    SetVariableStrings();
}

// The names in the interface language and the checks as last applied.
void TVariableForm::SetVariableStrings() {
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < ListSizes[k]; ++i) {
            QListWidgetItem* item = List(k)->item(i);
            item->setText(VariableLabel(VariableOfItem(k, i)));
            item->setCheckState(checked_[k][i] ? Qt::Checked : Qt::Unchecked);
        }
}

void TVariableForm::showEvent(QShowEvent* event) {
    // Texts and checks are set before the dialog appears, so checks changed but not applied are
    // dropped when it is shown again.
    SetLanguage();
    QDialog::showEvent(event);
}

void TVariableForm::InitialiseCheckListBoxes(bool dominantHeight) {
    // Items 1 and 2 of every list are the two heights; in the last list
    // items 9/10 and 17/18 their current and mean increments.
    const int hd = dominantHeight ? 1 : 2;
    const int hg = dominantHeight ? 2 : 1;
    for (int k = 0; k < 3; ++k)
        MoveCheck(List(k), hd, hg);
    MoveCheck(clbRemaining, hd + 8, hg + 8);
    MoveCheck(clbRemaining, hd + 16, hg + 16);
}

void TVariableForm::SetVariables() {
    for (int k = 0; k < 3; ++k) {
        ColumnList& columns = ListOf(columns_, k);
        // Unused code slots hold vIter.
        std::fill(std::begin(columns.codes), std::end(columns.codes), int(vIter));
        checked_[k].fill(false);
        int n = 0;
        for (int i = 0; i < ListSizes[k]; ++i) {
            if (List(k)->item(i)->checkState() != Qt::Checked) continue;
            checked_[k][i] = true;
            // Checked items fill the codes in list order. Example: list 0 with items 0 and 3
            // checked gives codes vT, 3, then vIter, and last 1.
            columns.codes[n++] = VariableOfItem(k, i);
        }
        // No checked item and one checked item both give last 0; with none, the first code is
        // vIter.
        columns.last = std::max(n - 1, 0);
    }
    // Carries all three column lists at once.
    emit columnsChosen(columns_);
}

void TVariableForm::TakeSettings(const TableSettings& s) {
    // Marks each item whose code appears among codes 0..last, bounded by ColumnList::Size; a code
    // listed twice marks its item once. No signal is sent.
    columns_ = s.columns;
    for (int k = 0; k < 3; ++k) {
        const ColumnList& columns = ListOf(columns_, k);
        checked_[k].fill(false);
        for (int i = 0; i < ListSizes[k]; ++i)
            for (int c = 0; c <= columns.last && c < ColumnList::Size; ++c)
                if (columns.codes[c] == VariableOfItem(k, i)) checked_[k][i] = true;
        for (int i = 0; i < ListSizes[k]; ++i)
            List(k)->item(i)->setCheckState(checked_[k][i] ? Qt::Checked : Qt::Unchecked);
    }
}
