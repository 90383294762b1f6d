// Zelvo: the constraints grid and the age range of page 4.
#pragma once

#include <QObject>

class FormServices;
class QPainter;
class QRect;
class TTableWriter;
class TThinningPage;

class TConstraints : public QObject {
    Q_OBJECT
  public:
    TConstraints(FormServices& form, TThinningPage& page4, TTableWriter& writer,
                 QObject* parent = nullptr);

    void ResetData();
    // Reads the grid into the constraint settings; with `track` a changed
    // bound marks the table as changed.
    void ReadConstraints(bool track);
    void ResetConstraint4();
    void edtStartAgeExit();
    void edtEndAgeExit();

    // Set once the user has entered a start age: the site estimation may then
    // no longer raise it.
    bool StartAgeByUser = false;

  private:
    void sgConstraintsSelectCell(int col, int row, bool& canSelect);
    void sgConstraintsDrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected,
                               bool fixed);
    FormServices& form_;
    TThinningPage& page4_;
    TTableWriter& writer_;
};
