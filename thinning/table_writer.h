// Zelvo: the list of thinning years, the table length and the writing of the
// projected stand into the three grids of page 5 and the initial-state grid.
#pragma once

#include <QObject>
#include <functional>

#include "engine/table_rules.h"

class TThinningPage;
class TTablesPage;
class TStringGrid;

// Every change of input reaches the tables through WriteTables: it projects
// the whole table and rewrites every shown cell.
class TTableWriter : public QObject {
    Q_OBJECT
  public:
    // What the writer needs from the rest of the window.
    struct Hooks {
        std::function<bool()> dominantHeight; // the height definition is Hdom
        std::function<bool()> loading;        // the window refills its controls
        std::function<void()> tableWritten;   // after each projection
    };
    TTableWriter(TThinningPage& page4, TTablesPage& page5, Hooks hooks, QObject* parent = nullptr);

    // Start state of a new table: default intervals, empty list.
    void ResetData();
    void EstablishThinList();
    void SetTableLength();
    void WriteTables();
    void ClearTables();
    void WriteInitialState();
    // Column headings of the three grids from the column lists.
    void SetColumnHeadings();
    void rgShowYearsClick();
    void TabSheet5Show();
    // Variable code shown in a row of the initial-state grid.
    int InitStateVariableOfRow(int row) const;

    bool ThinningsOnly() const;
    // Data cell (column, grid row) to variable code and table row; -1 when
    // the cell shows no table row.
    int CodeOfColumn(const TStringGrid* grid, int col) const;

    int FixedInterval = 5;    // a thinning every N years
    int IntervalDivisor = 10; // a thinning every age/N years
    zelvo::ThinList ThinList;
    zelvo::TableColumns Columns = zelvo::DefaultColumns();
    zelvo::ErrorMarks Marks;
    int RowAge[zelvo::MaxRows + 1] = {}; // age of each displayed grid row
    int RowOfGridRow[zelvo::MaxRows + 1] = {};
    double InitStateShown[5] = {};
    int TableRowCount = 0;
    bool ProjectionOk = true;

  private:
    void WriteGrid(TStringGrid* grid, const zelvo::ColumnList& columns, int kind, const int* rows,
                   int count);
    TThinningPage& page4_;
    TTablesPage& page5_;
    Hooks hooks_;
};
