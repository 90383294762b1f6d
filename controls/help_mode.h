// Zelvo: the click-for-help mode of a page and the help contexts of its
// controls.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

// A page's help button turns the mode on: the page and its main groups show
// the help cursor, and the first click on (or keyboard entry into) a control
// of the page opens that control's help topic and ends the mode. The click
// does nothing else, except on the controls that carry on (radio groups,
// up-down buttons, the growth-parameter group), which then act as usual.
// Escape ends the mode without help.
class THelpMode : public QObject {
    Q_OBJECT
  public:
    explicit THelpMode(QWidget* page);

    // A control, and everything inside it, opens this help topic. A label
    // without a context of its own opens the context of the control it
    // names (its buddy).
    void SetContext(QWidget* control, int context, bool carriesOn = false);
    // The widgets that show the help cursor while the mode is on.
    void SetCursorWidgets(std::initializer_list<QWidget*> widgets);

    void SetOn(bool on);
    bool IsOn() const { return on_; }
    // The help topic of a control of the page; 0 when it has none.
    int ContextOf(const QWidget* control) const;

  signals:
    void helpRequested(int context);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        int context = 0;
        bool carriesOn = false;
    };
    // The entry of the control or of the nearest container that has one.
    const Entry* EntryOf(const QWidget* control) const;
    bool OnPage(const QObject* object) const;
    // Ends the mode and asks for the topic; true when the event should
    // reach the control too.
    bool Answer(const QWidget* control);

    QWidget* page_;
    bool on_ = false;
    QHash<const QWidget*, Entry> entries_;
    QVector<QPointer<QWidget>> cursorWidgets_;
};
