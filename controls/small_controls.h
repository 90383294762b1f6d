// Zelvo: small display controls: shapes, pictures, step labels, speed buttons.
#pragma once

#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

// A small filled shape (the changed-table circle, the error square).
class TShape : public QWidget {
    Q_OBJECT
  public:
    enum Kind { Circle, Square };
    TShape(const QString& name, Kind kind, const QColor& brush, const QColor& pen,
           QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Kind kind_;
    QColor brush_, pen_;
};

// A picture scaled to fit, aspect ratio kept; blank without a picture.
class TPicture : public QWidget {
    Q_OBJECT
  public:
    explicit TPicture(const QString& name, QWidget* parent = nullptr);
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QImage image_;
};

// Step labels: large digits with three looks. Next and Done set the colour
// only; Disabled disables the label, which keeps its colour.
enum class StepLook { Disabled, Next, Done };
QLabel* MakeStepLabel(const QString& name, const QString& text, QWidget* parent, int pointSize);
void SetStepLook(QLabel* label, StepLook look);
StepLook GetStepLook(const QLabel* label);
inline const QColor StepBlue{0, 0, 255};     // the step to act on next
inline const QColor StepGrey{128, 128, 128}; // a step done

// A flat tool button with an icon and a hint.
QToolButton* MakeSpeedButton(const QString& name, const QIcon& icon, QWidget* parent);
