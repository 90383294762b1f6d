// Zelvo: small helpers for building the pages.
#include "controls/page_helpers.h"

#include "controls/menu_pictures.h"
#include "controls/small_controls.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QStyle>
#include <QToolButton>

QLabel* MakeLabel(const QString& name, QWidget* parent, QWidget* buddy) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // A buddy lets the label's mnemonic move the focus to that widget.
    if (buddy) label->setBuddy(buddy);
    return label;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QKeySequence& keys, bool checkable) {
    // The action starts without text; its object name identifies it.
    QAction* a = menu->addAction(QString());
    a->setObjectName(QLatin1String(name));
    a->setShortcut(keys);
    a->setCheckable(checkable);
    return a;
}

QAction* AttachHelpPopup(const QString& itemName, std::initializer_list<QWidget*> widgets,
                         QWidget* owner) {
    auto* menu = new QMenu(owner);
    // The menu's name is "pm" plus the item name without its first two characters. For example,
    // "miHelp" gives the menu "pmHelp".
    menu->setObjectName(QStringLiteral("pm") + itemName.mid(2));
    QAction* item = menu->addAction(QString());
    item->setObjectName(itemName);
    for (QWidget* w : widgets) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, menu,
                         [menu, w](const QPoint& pos) { menu->popup(w->mapToGlobal(pos)); });
    }
    return item;
}

// The style reads every size of a standard picture from its files each
// time it is asked; the pages' arrows share one reading.
QIcon SharedStandardIcon(QStyle* style, QStyle::StandardPixmap which) {
    // The key is the enum's number, so the icon is read only once. It comes from the style passed
    // in on the first call, and every later caller shares that icon.
    return KeptIcon("standard." + QByteArray::number(int(which)),
                    [style, which] { return style->standardIcon(which); });
}

NavButtons MakeNavButtons(int number, const QString& helpName, QWidget* parent) {
    NavButtons nav;
    nav.bar = new QWidget(parent);
    auto* row = new QHBoxLayout(nav.bar);
    row->setContentsMargins(0, 0, 0, 0);
    QStyle* style = parent->style();
    nav.previous = MakeSpeedButton(QStringLiteral("sbtnPrevious%1").arg(number),
                                   SharedStandardIcon(style, QStyle::SP_ArrowLeft), nav.bar);
    nav.help = MakeHelpButton(helpName, nav.bar);
    nav.next = MakeSpeedButton(QStringLiteral("sbtnNext%1").arg(number),
                               SharedStandardIcon(style, QStyle::SP_ArrowRight), nav.bar);
    // The stretch comes first, so previous, help and next sit together at the right edge in that
    // order.
    row->addStretch(1);
    row->addWidget(nav.previous);
    row->addWidget(nav.help);
    row->addWidget(nav.next);
    return nav;
}

QToolButton* MakeHelpButton(const QString& name, QWidget* parent) {
    QToolButton* b = MakeSpeedButton(name, QIcon(), parent);
    b->setText(QStringLiteral("?"));
    QFont f = b->font();
    f.setBold(true);
    // The "?" is bold and three points larger than the button's own font.
    f.setPointSize(f.pointSize() + 3);
    b->setFont(f);
    // The fixed 28 by 28 size keeps the text button square among the arrow buttons.
    b->setFixedSize(28, 28);
    return b;
}
