// Zelvo: small display controls: shapes, pictures, step labels, speed buttons.
#include "controls/small_controls.h"

#include <QPainter>

TShape::TShape(const QString& name, Kind kind, const QColor& brush, const QColor& pen,
               QWidget* parent)
    : QWidget(parent), kind_(kind), brush_(brush), pen_(pen) {
    setObjectName(name);
    // The 14-pixel size is fixed, so layouts cannot stretch the shape.
    setFixedSize(14, 14);
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen_);
    p.setBrush(brush_);
    // For the 14 by 14 rect this gives the square from 1 to 11 on each axis, leaving room for the
    // outline inside the widget.
    const QRect r = rect().adjusted(1, 1, -2, -2);
    if (kind_ == Circle)
        p.drawEllipse(r);
    else
        p.drawRect(r);
}

TPicture::TPicture(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMinimumSize(64, 48);
}

void TPicture::SetImage(const QImage& image) {
    image_ = image;
    update();
}

void TPicture::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = image_.size().scaled(this->size(), Qt::KeepAspectRatio);
    // A picture is shrunk to fit but never enlarged. A 100x50 image in a 400x300 widget scales to
    // 400x200, which is bigger in both directions, so it stays 100x50 and is centred at (150,125).
    if (size.width() > image_.width() && size.height() > image_.height()) size = image_.size();
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.drawImage(target, image_);
}

QLabel* MakeStepLabel(const QString& name, const QString& text, QWidget* parent, int pointSize) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Every new step label starts with the Next look.
    SetStepLook(label, StepLook::Next);
    return label;
}

void SetStepLook(QLabel* label, StepLook look) {
    // A disabled label keeps its colour for the moment it is enabled again.
    if (look == StepLook::Disabled) {
        label->setEnabled(false);
        return;
    }
    // The stepDone property is what GetStepLook reads back. Next and Done do not change the
    // enabled state.
    label->setProperty("stepDone", look == StepLook::Done);
    QPalette pal = label->palette();
    const QColor c = look == StepLook::Done ? StepGrey : StepBlue;
    // Both the Active and Inactive groups are set, so the colour holds when the window loses
    // focus. The Disabled group is not touched.
    pal.setColor(QPalette::Active, QPalette::WindowText, c);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, c);
    label->setPalette(pal);
}

StepLook GetStepLook(const QLabel* label) {
    // Any disabled label reports Disabled, whatever its stepDone property says.
    if (!label->isEnabled()) return StepLook::Disabled;
    return label->property("stepDone").toBool() ? StepLook::Done : StepLook::Next;
}

QToolButton* MakeSpeedButton(const QString& name, const QIcon& icon, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setAutoRaise(true);
    b->setIconSize(QSize(20, 20));
    // With no focus policy, clicking the button leaves the focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
