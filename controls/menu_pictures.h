// Zelvo: the pictures of the menu items, drawn as SVG and compiled in.
#pragma once

#include <QIcon>

// An item that is available or not: the picture, and its greyed look while
// the item is disabled.
QIcon MenuPicture(const char* name);
// A checkable item: its on-picture while checked, its off-picture
// ("<name>-off") while not.
QIcon CheckPicture(const char* name);
// The same picture whether the item is enabled or not (the flag of the
// active language stays bright on its disabled item).
QIcon FixedPicture(const char* name);
