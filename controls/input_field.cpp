// Zelvo: input field with exit and Enter events, track bar and up-down button.
#include "controls/input_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TEdit::TEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
}

// Fire returns the focus only after every handler has run. A Reject called while a message box
// holds the focus would otherwise be undone when the box closes.
void TEdit::Fire(void (TEdit::*signal)()) {
    if (busy_) return;
    busy_ = true;
    rejected_ = false;
    // rejected_ was cleared just before the emit, so only a Reject from this run's handlers
    // refocuses the field.
    emit(this->*signal)();
    busy_ = false;
    if (rejected_) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
}

void TEdit::Reject() {
    rejected_ = true;
    // Outside a handler the focus returns at once; inside one, Fire does it after the handlers
    // finish.
    if (!busy_) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const auto r = event->reason();
    // While a handler runs, focus coming back from its message box is not a new entry.
    if (!busy_ && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) emit Entered();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const auto r = event->reason();
    // Another window taking the focus (a message box, a menu) is no exit.
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return;
    Fire(&TEdit::Exited);
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The event is accepted and not passed to QLineEdit, so Enter stops at the field.
        Fire(&TEdit::EnterPressed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    emit Clicked();
}

TTrackBar::TTrackBar(const QString& name, int min, int max, int position, QWidget* parent)
    : QSlider(Qt::Horizontal, parent) {
    setObjectName(name);
    setRange(min, max);
    setValue(position);
    // A tick interval and page step of 1 make each page key move one position.
    setTickInterval(1);
    setPageStep(1);
    setTickPosition(QSlider::TicksBelow);
    // StrongFocus lets tab and click give the bar the focus, which is what fires Entered.
    setFocusPolicy(Qt::StrongFocus);
}

void TTrackBar::focusInEvent(QFocusEvent* event) {
    QSlider::focusInEvent(event);
    const auto r = event->reason();
    // This is the same window and popup filter as TEdit, but the bar has no busy state.
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) emit Entered();
}

TUpDown::TUpDown(const QString& name, int min, int max, QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)), min_(min),
      max_(max) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(16, 11);
        // With NoFocus, clicking an arrow leaves the focus in the associated field, so the field
        // fires no exit.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

int TUpDown::Position() const {
    bool ok = false;
    // The position is read from the field's text each time, not stored. No field, or text that is
    // not an integer, gives min_. With max 10, the text "99" gives 10.
    const int v = field_ ? field_->text().trimmed().toInt(&ok) : min_;
    return ok ? std::clamp(v, min_, max_) : min_;
}

void TUpDown::Step(int delta) {
    if (!isEnabled()) return;
    // At max_, another up step writes max_ again and still fires Click.
    const int v = std::clamp(Position() + delta, min_, max_);
    if (field_) field_->setText(QString::number(v));
    emit Click();
}
