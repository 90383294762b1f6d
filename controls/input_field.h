// Zelvo: input field with exit and Enter events, track bar and up-down button.
#pragma once

#include <QLineEdit>
#include <QSlider>
#include <QWidget>

class QToolButton;

// Exited fires when the focus moves to another control of the same window;
// EnterPressed when Enter is pressed. While a handler of either runs, the
// field does not fire again, so a message box that takes the focus cannot
// start the check a second time. Reject() returns the focus to the field
// with its whole text selected.
class TEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TEdit(const QString& name, QWidget* parent = nullptr);
    void Reject();
    bool Busy() const { return busy_; }

  signals:
    void Entered();
    void Exited();
    void EnterPressed();
    void Clicked();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void Fire(void (TEdit::*signal)());
    bool busy_ = false;
    bool rejected_ = false;
};

// A horizontal track bar; Entered fires when it receives the focus.
class TTrackBar : public QSlider {
    Q_OBJECT
  public:
    TTrackBar(const QString& name, int min, int max, int position, QWidget* parent = nullptr);

  signals:
    void Entered();

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

// Up-down buttons associated with a field: a click steps the number in the
// field within Min..Max and fires Click.
class TUpDown : public QWidget {
    Q_OBJECT
  public:
    TUpDown(const QString& name, int min, int max, QWidget* parent = nullptr);
    void Associate(QLineEdit* field) { field_ = field; }
    int Position() const;
    void Step(int delta);

  signals:
    void Click();

  private:
    QLineEdit* field_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_, max_;
};
