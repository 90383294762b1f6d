// Zelvo: small helpers for building the pages.
#pragma once

#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QString>
#include <QWidget>

class QAction;
class QToolButton;

// A menu item whose name (objectName) tests and the text table find; the
// caption comes with the language.
QAction* AddMenuItem(QMenu* menu, const char* name, const QKeySequence& keys = {},
                     bool checkable = false);
// A label with an access key that moves the focus to `buddy`.
QLabel* MakeLabel(const QString& name, QWidget* parent, QWidget* buddy = nullptr);
// A one-item help pop-up attached to the given widgets; returns the item.
QAction* AttachHelpPopup(const QString& itemName, std::initializer_list<QWidget*> widgets,
                         QWidget* owner);
// Previous, help and next buttons of the pages that have them.
struct NavButtons {
    QToolButton* previous;
    QToolButton* help;
    QToolButton* next;
    QWidget* bar;
};
// A speed button that arms the click-for-help mode of its page.
QToolButton* MakeHelpButton(const QString& name, QWidget* parent);
NavButtons MakeNavButtons(int number, const QString& helpName, QWidget* parent);
// A standard picture of the style, read once per program run.
QIcon SharedStandardIcon(QStyle* style, QStyle::StandardPixmap which);
