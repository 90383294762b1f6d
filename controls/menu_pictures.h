// Zelvo: the pictures of the menu items, drawn as SVG and compiled in.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <functional>

// Reading a picture parses its files; each picture is read once per program
// run and kept by the application, so that it goes with it. `make` reads it
// the first time `key` is asked for.
QIcon KeptIcon(const QByteArray& key, const std::function<QIcon()>& make);

// An item that is available or not: the picture, and its greyed look while
// the item is disabled.
QIcon MenuPicture(const char* name);
// A checkable item: its on-picture while checked, its off-picture
// ("<name>-off") while not.
QIcon CheckPicture(const char* name);
// The same picture whether the item is enabled or not (the flag of the
// active language stays bright on its disabled item).
QIcon FixedPicture(const char* name);
