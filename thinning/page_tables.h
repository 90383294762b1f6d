// Zelvo: page 5, the growth and yield table in three grids: the years
// shown, the thinning years and the writing of the projected table.
#pragma once

#include "controls/shown_table.h"
#include "engine/table_rules.h"
#include "thinning/cell_glyphs.h"

#include <QWidget>
#include <vector>

namespace zelvo {
struct TableSettings;
}

class QAction;
class THelpMode;
class QColor;
class QLabel;
class QPainter;
class QRect;
class QMenu;
class QSplitter;
class QToolButton;
class TEdit;
class TRadioGroup;
class TShape;
class TStringGrid;
class TUpDown;

// Every change of input reaches the tables through WriteTables: it projects
// the whole table and rewrites every shown cell.
class TTablesPage : public QWidget {
    Q_OBJECT
  public:
    // The three grids: the stand before thinning, the thinning, the
    // remaining stand and its growth.
    enum GridKind { BeforeGrid = 0, ThinningGrid = 1, RemainingGrid = 2 };

    explicit TTablesPage(QWidget* parent = nullptr);

    void SetLanguage();
    // Returns the page to its start state: no choices, default intervals,
    // empty list and grids.
    void ResetControls();
    // Places the three captions over their grids.
    void SetCaptionPositions();

    // The final step: the tables open with the thinning years only and the
    // age-proportional interval; locked, they are disabled and empty.
    void DisableSteps();
    void OpenTables();
    void SetThinEntriesExist(bool exist);
    // While the window refills its controls the choices rebuild nothing.
    void SetLoading(bool loading) { loading_ = loading; }
    // The interval controls that fit the chosen interval mode.
    void SetThinIntervalObjects();
    // The pop-up items of the grids.
    void SetUpdateEnabled(bool enabled);
    void SetDeleteEntryEnabled(bool enabled);
    // The mark of a table changed since it was saved.
    void ShowTableChanged(bool changed);
    // An accepted value re-projects the table at once, or waits for an
    // update command.
    void SetAutoUpdate(bool on) { autoUpdate_ = on; }
    // Click-for-help: on by the page's help button, off by the first help
    // click, by Escape or by the window on a page change.
    void SetHelpMode(bool on);
    bool HelpMode() const;
    // The help topic of a control of the page (0: none).
    int HelpContextOf(const QWidget* control) const;
    // Font size of the three grids in points; row heights and the cells'
    // text margin follow it.
    void SetTableFontSize(int points);
    int TableFontSize() const { return fontSize_; }
    // The pop-up menu's font-size items as the window allows them.
    void SetFontItems(bool increase, bool decrease);

    // Keyed-in values. A grid has the focus, its current cell holds a
    // keyed-in value and nothing else is selected.
    bool DeleteEntryPossible() const;
    // Removes the keyed-in value of the focused grid's current cell.
    void DeleteEntry();
    // Typing not yet checked is dropped.
    void DiscardPendingEdits();
    // The line under the grids before any table is computed.
    void ShowNoTable();

    // The thinning list, the table length and the three grids.
    void EstablishThinList();
    void SetTableLength();
    void WriteTables();
    void ClearTables();
    // Column headings of the three grids from the column lists.
    void SetColumnHeadings();
    // The variables chosen for the grids' columns; their headings follow.
    void SetColumns(const zelvo::TableColumns& columns);
    void TabSheet5Show();
    bool TablesOpen() const;
    const zelvo::TableColumns& Columns() const { return columns_; }
    const zelvo::ErrorMarks& Marks() const { return marks_; }

    // The tables as the grids show them, for the export and the clipboard:
    // every column of the three grids with its heading and shown rows; the
    // selected block of the first grid that has the focus (false when none
    // has it).
    ShownTable ShownTableTexts() const;
    bool FocusedSelection(ShownTable& block) const;

    // The page's part of the settings model: the years shown, the thinning
    // years and the columns. Taking shows the settings without running a
    // handler.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);

  signals:
    void previousPageClicked();
    void nextPageClicked();
    // A projection was written into the grids.
    void tableWritten();
    // A value was keyed in or an entry removed.
    void entriesChanged();
    // The current cell of the focused grid can be deleted, or no longer.
    void deleteEntryEnabled(bool enabled);
    // The help topic of this context number should open.
    void helpRequested(int context);
    // The variable dialog is asked for: its pop-up item, or a double-click
    // on a grid, the captions or the column headings.
    void variablesRequested();
    // The pop-up menu's font-size items.
    void fontIncreaseRequested();
    void fontDecreaseRequested();
    // The grids' pop-up items that copy to the clipboard.
    void copyAllClicked();
    void copySelectionClicked();

  public slots:
    void rgShowYearsClick();
    void rgThinIntervalClick();
    void ExamineThinInterval();
    void edtThinYearExit();
    // The grids' handlers.
    void sgBeforeThinSetEditText(int col, int row, const QString& text);
    void sgThinningSetEditText(int col, int row, const QString& text);
    void sgRemainingSetEditText(int col, int row, const QString& text);
    void sgBeforeThinSelectCell(int col, int row, bool& canSelect);
    void sgThinningSelectCell(int col, int row, bool& canSelect);
    void sgRemainingSelectCell(int col, int row, bool& canSelect);
    void sgBeforeThinExit();
    void sgThinningExit();
    void sgRemainingExit();
    void sgBeforeThinDblClick();
    void sgThinningDblClick();
    void sgRemainingDblClick();
    void pnlLabelsDblClick();
    // The checks of the pending edit of each grid.
    void CheckBeforeThin();
    void CheckThinning();
    void CheckRemaining();
    // The pop-up menu's delete and update items.
    void miDelEntryClick();
    void miUpdateClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct PendingEdit {
        int col = -1;
        int row = -1;
        QString text;
    };
    QWidget* BuildCaptions();
    QWidget* BuildIntervalPanel();
    void BuildTableMenu();
    void BuildHelp();
    void ConnectIntervals();
    bool ThinningsOnly() const;
    bool WriteGrid(GridKind kind, int count); // true when a column had to widen
    // What a cell shows of the projected table.
    QString CellText(GridKind kind, int col, int gridRow);
    QString Formatted(int kind, int col, int gridRow, double x, int decimals);
    TStringGrid* Grid(int kind) const;
    const zelvo::ColumnList& ColumnsOf(int kind) const;
    int CodeAt(int kind, int col) const;
    int TableRow(int gridRow) const; // 0 outside the shown rows
    bool ThinningAge(int gridRow) const;
    // The cell takes input: an assignable variable in a thinning year, in
    // the first row of the stand before thinning.
    bool OpenForInput(int kind, int code, int gridRow) const;
    // Editing.
    void ConnectGrids();
    void SetEditText(GridKind kind, int col, int row, const QString& text);
    void SelectCell(GridKind kind);
    void GridExit(GridKind kind);
    void EditFinished(GridKind kind, bool taken);
    void CheckGrid(GridKind kind);
    bool StoreEntry(GridKind kind, int code, int row, const QString& text);
    void RewriteCell(GridKind kind, int col, int gridRow);
    void UpdateDeleteEntry();
    // Display.
    void DrawTableCell(GridKind kind, QPainter& p, int col, int row, const QRect& rect,
                       bool selected);
    void CellColours(GridKind kind, int code, int row, bool selected, QColor& back,
                     QColor& text) const;
    QColor DataTextColour(GridKind kind, int code, int row) const;
    QColor InputBackground(GridKind kind, int code, int row) const;
    bool G1OutsideConstraint(int tableRow) const;
    int TextMargin() const;
    void ConnectScrolling();
    void SyncScroll(int from, int value);
    void MeasureColumns();
    bool WidenColumn(int kind, int col, int characters);
    int NaturalWidth(int kind) const;
    int ChromeWidth(int kind) const; // frame and scroll bar
    void FitGridWidths();
    void StretchColumns();

    bool loading_ = false;
    bool autoUpdate_ = true;
    int fontSize_ = 8; // points
    PendingEdit pending_[3];
    bool editSessionOpen_ = false; // one message per selected cell
    int focusGrid_ = -1;           // the grid that has the focus
    bool deletePossible_ = false;  // as last told to the window
    bool syncingScroll_ = false;
    CellGlyphs glyphs_; // the cells' characters in the grids' font
    struct FormattedCell {
        double value = 0;
        int decimals = -1; // none yet
        QString text;
    };
    // Per grid, column and row: the last number written and its text.
    std::vector<FormattedCell> formatted_ =
        std::vector<FormattedCell>(3 * zelvo::ColumnList::Size * (zelvo::MaxRows + 1));
    QChar formattedSeparator_;
    int natural_[3][zelvo::ColumnList::Size] = {}; // column widths the texts need
    int naturalChars_[3][zelvo::ColumnList::Size] = {};
    int fixedInterval_ = 5;    // a thinning every N years
    int intervalDivisor_ = 10; // a thinning every age/N years
    bool thinEntriesExist_ = false;
    zelvo::ThinList thinList_;
    zelvo::TableColumns columns_ = zelvo::DefaultColumns();
    zelvo::ErrorMarks marks_;
    int rowAge_[zelvo::MaxRows + 1] = {};       // age of each displayed grid row
    int rowOfGridRow_[zelvo::MaxRows + 1] = {}; // table row of each displayed grid row
    int tableRowCount_ = 0;
    int shownRows_ = 0; // grid rows written by the last WriteTables

    QWidget* pnlLabels;
    QLabel* lblBeforeThin;
    QLabel* lblThinning;
    QLabel* lblRemaining;
    TShape* shChanged;
    TShape* shError;
    QLabel* lblErrorMsgs;
    QSplitter* splitter;
    TStringGrid* sgBeforeThin;
    TStringGrid* sgThinning;
    TStringGrid* sgRemaining;
    QWidget* pnlThinYears;
    TRadioGroup* rgShowYears;
    TRadioGroup* rgThinInterval;
    QLabel* lblThinInterval1;
    TEdit* edtThinInterval1;
    TUpDown* udThinInterval1;
    QLabel* lblThinInterval2;
    TEdit* edtThinInterval2;
    TUpDown* udThinInterval2;
    QLabel* lblThinYear;
    TEdit* edtThinYear;
    QToolButton* sbtnPrevious3;
    QToolButton* sbtnNext3;
    QToolButton* sbtnHelpP5;
    THelpMode* help_;
    QMenu* pmVariables;
    QAction* miSelectVariables;
    QAction* miCopySelect;
    QAction* miCopyAll;
    QAction* miUpdate;
    QAction* miIncFont;
    QAction* miDecFont;
    QAction* miDelEntry;
    QAction* miTableHelp;
    QAction* miHelp5s1;
    QAction* miHelp5s2;
    QAction* miHelp5s3;
};
