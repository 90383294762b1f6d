// Zelvo: enabling several items or controls of one step together.
#include "controls/enabling.h"

#include <QAction>
#include <QWidget>

void SetUsable(QAction* item, bool enabled) {
    item->setEnabled(enabled);
}

void SetUsable(std::initializer_list<QAction*> items, bool enabled) {
    for (QAction* item : items)
        item->setEnabled(enabled);
}

void SetUsable(std::initializer_list<QWidget*> controls, bool enabled) {
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}
