// Zelvo: page 5, the growth and yield table in three grids: the years
// shown, the thinning years and the writing of the projected table.
#pragma once

#include "controls/shown_table.h"
#include "engine/table_rules.h"

#include <QWidget>

namespace zelvo {
struct TableSettings;
}

class QAction;
class QLabel;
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
    // The variable dialog is asked for: its pop-up item, or a double-click
    // on the captions or the column headings.
    void variablesRequested();
    // The grids' pop-up items that copy to the clipboard.
    void copyAllClicked();
    void copySelectionClicked();

  public slots:
    void rgShowYearsClick();
    void rgThinIntervalClick();
    void ExamineThinInterval();
    void edtThinYearExit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildCaptions();
    QWidget* BuildIntervalPanel();
    void BuildTableMenu();
    void ConnectIntervals();
    bool ThinningsOnly() const;
    void WriteGrid(TStringGrid* grid, const zelvo::ColumnList& columns, int kind, const int* rows,
                   int count);

    bool loading_ = false;
    int fixedInterval_ = 5;    // a thinning every N years
    int intervalDivisor_ = 10; // a thinning every age/N years
    bool thinEntriesExist_ = false;
    zelvo::ThinList thinList_;
    zelvo::TableColumns columns_ = zelvo::DefaultColumns();
    zelvo::ErrorMarks marks_;
    int rowAge_[zelvo::MaxRows + 1] = {};       // age of each displayed grid row
    int rowOfGridRow_[zelvo::MaxRows + 1] = {}; // table row of each displayed grid row
    int tableRowCount_ = 0;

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
