// Zelvo: a group of radio buttons with items, an item index and a click event.
#include "controls/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

// Each item becomes one radio button whose id in the button group is its index, so the group's
// idClicked hands OnButtonClicked the item index directly.
TRadioGroup::TRadioGroup(const QString& name, QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), grid_(new QGridLayout(this)) {
    setObjectName(name);
    grid_->setContentsMargins(8, 4, 8, 4);
    grid_->setVerticalSpacing(2);
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::OnButtonClicked);
}

// Rebuild runs after the reset to -1, so no button is checked afterwards and no Click is emitted.
void TRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    itemIndex_ = -1;
    Rebuild();
}

void TRadioGroup::SetItem(int i, const QString& text) {
    // Out-of-range indexes are ignored; items_ and buttons_ always have the same size after
    // Rebuild, so the button for a valid index exists.
    if (i < 0 || i >= items_.size()) return;
    items_[i] = text;
    buttons_[i]->setText(text);
}

void TRadioGroup::SetColumns(int columns) {
    // A column count below 1 is treated as 1. Unlike SetItems, this keeps the current choice,
    // because Rebuild checks the button at itemIndex_ again.
    columns_ = std::max(1, columns);
    Rebuild();
}

void TRadioGroup::Rebuild() {
    for (QRadioButton* b : buttons_) {
        // Each button is taken out of the group before it is deleted.
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    // Items fill the columns top to bottom. For example, 5 items in 2 columns give 3 per column:
    // items 0 to 2 go in column 0 and items 3 and 4 in column 1.
    const int perColumn = std::max(1, int((items_.size() + columns_ - 1) / columns_));
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        // Button names are the group's name followed by the index, for example "Colour0" and
        // "Colour1".
        b->setObjectName(objectName() + QString::number(i));
        group_->addButton(b, i);
        grid_->addWidget(b, i % perColumn, i / perColumn);
        buttons_.push_back(b);
    }
    if (itemIndex_ >= 0 && itemIndex_ < buttons_.size()) buttons_[itemIndex_]->setChecked(true);
}

void TRadioGroup::SetItemIndexQuietly(int index) {
    // The blocker stops every signal of this object, Click included, until the function returns.
    const QSignalBlocker quiet(this);
    SetItemIndex(index);
}

void TRadioGroup::SetItemIndex(int index) {
    // Any index outside the range -1 to Count()-1 means no choice. An unchanged index returns
    // without Click, and clearing the choice never emits Click.
    if (index < -1 || index >= buttons_.size()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (index < 0) {
        // An exclusive group never lets the last checked button go.
        group_->setExclusive(false);
        for (QRadioButton* b : buttons_)
            b->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    buttons_[index]->setChecked(true);
    emit Click();
}

// This is reached only through the group's idClicked signal, so only the user's clicks on a button
// come here.
void TRadioGroup::OnButtonClicked(int id) {
    itemIndex_ = id;
    emit Click();
}
