// Zelvo: the menu items and buttons whose features are still to come. They
// stay disabled: a Save that silently did nothing could cost a user his work.
// The work that builds a feature deletes its names in features.cpp.
#pragma once

#include <initializer_list>

class QAction;
class QObject;
class QWidget;

bool FeatureBuilt(const QObject* itemOrControl);
// Enables an item or control only while its feature exists.
void SetUsable(QAction* item, bool enabled);
void SetUsable(std::initializer_list<QAction*> items, bool enabled);
void SetUsable(std::initializer_list<QWidget*> controls, bool enabled);
// Disables every item and control of a window whose feature is still to come.
void DisableUnbuiltFeatures(QWidget* window);
