// Zelvo: enabling several items or controls of one step together.
#pragma once

#include <initializer_list>

class QAction;
class QWidget;

void SetUsable(QAction* item, bool enabled);
void SetUsable(std::initializer_list<QAction*> items, bool enabled);
void SetUsable(std::initializer_list<QWidget*> controls, bool enabled);
