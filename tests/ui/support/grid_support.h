// Zelvo window tests: what a user does with the grids of the table: click a
// cell, key in a value, turn the wheel, look at a cell.
#pragma once

#include "ui_test_support.h"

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
