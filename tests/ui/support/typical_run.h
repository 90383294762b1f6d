// Zelvo window tests: the typical run of a table, and what a user does with
// the grids: click a cell, key in a value, turn the wheel, look at a cell.
#pragma once

#include "ui_test_support.h"

#include <memory>

class TForm1;
class TTablesPage;
class TThinningPage;

// The typical run: beech, stand height 20 m (Hdom) at 40 years, total volume,
// light thinning, ages 20 to 80, no constraint, initial state accepted; the
// window shows page 5 in English, thinning years only: 20, 22, 24, 27, 30,
// 33, 37, 41, 45, 50, 56, 62, 69, 77 and the last year 80.
struct TypicalRun {
    TempWorkDir dir;
    RecorderSink sink;
    std::unique_ptr<TForm1> form;
    explicit TypicalRun(QSize size = QSize(1100, 700));
    ~TypicalRun();
    TTablesPage& P() const;
    TThinningPage& P4() const;
    TStringGrid* Grid(const char* name) const;
    // The error messages shown since the last call, which forgets them.
    QStringList TakeErrors();
};

// The grid row that shows an age (its first column holds the age in the
// before-thinning grid); -1 when none does.
int GridRowOfAge(const TStringGrid* ages, int age);

// A left click on a cell, as the mouse gives it: the grid's select-cell
// handler runs before the cell becomes current.
void ClickCell(TStringGrid* grid, int col, int row);
// Clicks a cell, types the text and presses Enter.
void KeyIn(TStringGrid* grid, int col, int row, const QString& text);
// One notch of the mouse wheel over a grid, down (positive) or up.
void TurnWheel(TStringGrid* grid, int notches);
// The first row a grid shows below its heading.
int FirstVisibleRow(const TStringGrid* grid);

// The grid as it is painted: the background of a cell (a pixel of its
// lower left corner, where right-aligned text never reaches), and whether
// any pixel of the cell has a colour (each component within `tolerance`:
// thin glyphs, smoothed, may never reach their pen's colour).
QColor CellBackground(TStringGrid* grid, int col, int row);
bool CellShows(TStringGrid* grid, int col, int row, const QColor& colour, int tolerance = 0);
