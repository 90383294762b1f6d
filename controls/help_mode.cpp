// Zelvo: the click-for-help mode of a page and the help contexts of its
// controls.
#include "controls/help_mode.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

THelpMode::THelpMode(QWidget* page) : QObject(page), page_(page) {}

void THelpMode::SetContext(QWidget* control, int context, bool carriesOn) {
    entries_.insert(control, Entry{context, carriesOn});
}

void THelpMode::SetCursorWidgets(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets)
        cursorWidgets_.push_back(w);
}

namespace {

// A scrolled view shows its own cursor over its viewport.
void SetHelpCursor(QWidget* w, bool on) {
    QWidget* targets[] = {w, nullptr};
    if (auto* view = qobject_cast<QAbstractScrollArea*>(w)) targets[1] = view->viewport();
    for (QWidget* t : targets) {
        if (!t) continue;
        if (on)
            t->setCursor(Qt::WhatsThisCursor);
        else
            t->unsetCursor();
    }
}

} // namespace

void THelpMode::SetOn(bool on) {
    if (on == on_) return;
    on_ = on;
    // Clicks anywhere pass the mode first while it is on, before any
    // control's own handling.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    for (QWidget* w : cursorWidgets_)
        if (w) SetHelpCursor(w, on);
}

const THelpMode::Entry* THelpMode::EntryOf(const QWidget* control) const {
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        const auto found = entries_.constFind(w);
        if (found != entries_.constEnd()) return &found.value();
        const auto* label = qobject_cast<const QLabel*>(w);
        if (label && label->buddy() && label->buddy() != w) return EntryOf(label->buddy());
        if (w == page_) break;
    }
    return nullptr;
}

int THelpMode::ContextOf(const QWidget* control) const {
    const Entry* e = EntryOf(control);
    return e ? e->context : 0;
}

bool THelpMode::OnPage(const QObject* object) const {
    const auto* w = qobject_cast<const QWidget*>(object);
    return w && (w == page_ || page_->isAncestorOf(w));
}

bool THelpMode::Answer(const QWidget* control) {
    const Entry* e = EntryOf(control);
    // A click beside every control (or on the page's own buttons) keeps
    // the mode for the next click.
    if (!e) return true;
    const Entry entry = *e;
    SetOn(false);
    emit helpRequested(entry.context);
    return entry.carriesOn;
}

bool THelpMode::eventFilter(QObject* watched, QEvent* event) {
    if (!on_) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* w = qobject_cast<const QWidget*>(watched);
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !w ||
            w->window() != page_->window())
            return false;
        SetOn(false);
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        // Caught as it reaches the window, before a control takes the focus.
        QWidget* window = page_->window();
        if (watched == window->windowHandle()) {
            QWidget* target =
                window->childAt(window->mapFromGlobal(mouse->globalPosition().toPoint()));
            return OnPage(target) && !Answer(target);
        }
        return OnPage(watched) && !Answer(static_cast<QWidget*>(watched));
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::ShortcutFocusReason;
        // The control still takes the focus: only its topic opens first.
        if (byKeyboard && OnPage(watched)) Answer(static_cast<QWidget*>(watched));
        return false;
    }
    default:
        return false;
    }
}
