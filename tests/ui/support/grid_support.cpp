// Zelvo window tests: the user's actions on the grids of the table.
#include "grid_support.h"

#include <QHeaderView>
#include <QImage>
#include <QWheelEvent>

// Scans only the rows below the fixed heading rows and compares column 0's text with the age as
// QString::number writes it, so 37 matches the cell "37" but not "37.0"; the first matching row
// wins.
int GridRowOfAge(const TStringGrid* ages, int age) {
    for (int r = ages->FixedRows(); r < ages->RowCount(); ++r)
        if (ages->Cell(0, r) == QString::number(age)) return r;
    return -1;
}

namespace {

// Grid rows count the fixed heading rows and model rows do not: with one fixed row, grid row 3 is
// model row 2.
QModelIndex IndexOf(const TStringGrid* grid, int col, int row) {
    return grid->model()->index(row - grid->FixedRows(), col);
}

// The cell's rectangle in the grid's own picture.
QRect PictureRect(TStringGrid* grid, int col, int row) {
    // Heading rows have no model index, so their rectangle is the horizontal header's section for
    // the column, moved into the grid's own coordinates; every fixed row gets the header's full
    // height.
    if (row < grid->FixedRows()) {
        const QHeaderView* h = grid->horizontalHeader();
        const QPoint at = h->mapTo(grid, QPoint(h->sectionViewportPosition(col), 0));
        return QRect(at, QSize(h->sectionSize(col), h->height()));
    }
    // Scrolling first makes visualRect an on-screen rectangle; it is then shifted from the
    // viewport into the grid's frame, the frame that grid->grab() paints.
    grid->scrollTo(IndexOf(grid, col, row));
    const QRect r = grid->visualRect(IndexOf(grid, col, row));
    return QRect(grid->viewport()->mapTo(grid, r.topLeft()), r.size());
}

} // namespace

// The cell is scrolled into view before its centre is taken, and the click goes to the viewport,
// where the grid's mouse events arrive.
void ClickCell(TStringGrid* grid, int col, int row) {
    const QModelIndex index = IndexOf(grid, col, row);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// The first character goes to the grid to open an editor, which then holds focus and takes the
// rest; an empty text fails, since no key would open it.
void KeyIn(TStringGrid* grid, int col, int row, const QString& text) {
    ClickCell(grid, col, row);
    QVERIFY(!text.isEmpty());
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over after the key has been handled.
    QCoreApplication::processEvents();
}

// Qt's wheel events count 120 per notch, and a negative vertical delta rolls the view down: 2
// notches give a delta of -240.
void TurnWheel(TStringGrid* grid, int notches) {
    const QPoint at = grid->viewport()->rect().center();
    QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
}

// rowAt(0) is the model row at the viewport's top edge; adding the fixed rows turns it into a grid
// row. When no row lies there, rowAt gives -1.
int FirstVisibleRow(const TStringGrid* grid) {
    return grid->rowAt(0) + grid->FixedRows();
}

// The pixel taken sits 2 right of the cell's left edge and 3 above its bottom edge.
QColor CellBackground(TStringGrid* grid, int col, int row) {
    const QRect r = PictureRect(grid, col, row);
    const QImage picture = grid->grab().toImage();
    return picture.pixelColor(r.left() + 2, r.bottom() - 3);
}

// QRect's right and bottom are inclusive, but the loops stop before them, so the last column and
// row of the rectangle are never read. With tolerance 32 and the colour (220, 0, 0), the pixel
// (200, 20, 10) matches.
bool CellShows(TStringGrid* grid, int col, int row, const QColor& colour, int tolerance) {
    const QRect r = PictureRect(grid, col, row);
    const QImage picture = grid->grab().toImage();
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x) {
            const QColor p = picture.pixelColor(x, y);
            if (std::abs(p.red() - colour.red()) <= tolerance &&
                std::abs(p.green() - colour.green()) <= tolerance &&
                std::abs(p.blue() - colour.blue()) <= tolerance)
                return true;
        }
    // An empty rectangle also ends here.
    return false;
}
