// Zelvo: the initial-state grid of page 4: opening the final step, the
// blocked-variable warning while typing, and the cell colours.
#pragma once

#include <QObject>
#include <functional>

class FormServices;
class QPainter;
class QRect;
class TTableWriter;
class TThinningPage;

class TInitStateGrid : public QObject {
    Q_OBJECT
  public:
    struct Hooks {
        std::function<bool()> thinEntriesExist;
        // The keyed-in values of table row `row` leave no room for `code`.
        std::function<bool(int code, int row)> entryBlocked;
    };
    TInitStateGrid(FormServices& form, TThinningPage& page4, TTableWriter& writer, Hooks hooks,
                   QObject* parent = nullptr);

    void sgInitStateEnter();
    void sgInitStateSetEditText(int col, int row, const QString& text);
    void sgInitStateDrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected,
                             bool fixed);

    // The blocked message is shown once per edit of a cell.
    bool EditSessionOpen = false;

  private:
    bool Blocked(int code) const;
    FormServices& form_;
    TThinningPage& page4_;
    TTableWriter& writer_;
    Hooks hooks_;
};
