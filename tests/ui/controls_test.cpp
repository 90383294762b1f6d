// Zelvo window tests: the small control classes the pages are built from.
#include "support/ui_test_support.h"

#include "controls/input_field.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/texts.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QVBoxLayout>

// Each private slot is one Qt Test case and builds its own control, so no state carries over from
// one case to the next.
class ControlsTest : public QObject {
    Q_OBJECT
  private slots:
    void radioGroupClicksOnChoiceOnly() {
        TRadioGroup group(QStringLiteral("rgTest"));
        group.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        group.show();
        QSignalSpy clicks(&group, &TRadioGroup::Click);
        QCOMPARE(group.ItemIndex(), -1);
        // Starting from -1, choosing 1 is a change and gives exactly one Click.
        group.SetItemIndex(1);
        QCOMPARE(clicks.size(), 1);
        // Choosing the index already chosen is no change and gives no signal.
        group.SetItemIndex(1);
        QCOMPARE(clicks.size(), 1);
        // The point (6, 6) lies inside button 2, so the choice comes from a real mouse click
        // rather than a call.
        QTest::mouseClick(group.Button(2), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(group.ItemIndex(), 2);
        QCOMPARE(clicks.size(), 2);
        // Clearing the choice is silent and unchecks every button.
        group.SetItemIndex(-1);
        QCOMPARE(clicks.size(), 2);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!group.Button(i)->isChecked());
        group.SetItemIndex(0);
        // Renaming an item keeps the current choice.
        group.SetItem(0, QStringLiteral("A"));
        QCOMPARE(group.ItemIndex(), 0);
        QCOMPARE(group.Button(0)->text(), QStringLiteral("A"));
        // A choice the program restores is no click.
        group.SetItemIndexQuietly(2);
        QCOMPARE(group.ItemIndex(), 2);
        QVERIFY(group.Button(2)->isChecked());
        // Three clicks: the one from SetItemIndex(0) above; the quiet restore added none.
        QCOMPARE(clicks.size(), 3);
        // Replacing the items clears the choice, and Count follows the new list.
        group.SetItems({QStringLiteral("x")});
        QCOMPARE(group.ItemIndex(), -1);
        QCOMPARE(group.Count(), 1);
    }

    void gridKeepsFixedCellsAndHonoursTheVeto() {
        // The test expects a row count of 4 and the cursor starting at column 1, row 1, the first
        // cell past the fixed ones.
        TStringGrid grid(QStringLiteral("sgTest"), 3, 4, 1, 1);
        grid.show();
        grid.SetCell(1, 0, QStringLiteral(" Minimum"));
        grid.SetCell(0, 1, QStringLiteral(" Row one"));
        QCOMPARE(grid.Cell(1, 0), QStringLiteral(" Minimum"));
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.Col(), 1);
        QCOMPARE(grid.Row(), 1);
        QList<QPoint> asked;
        // The hook is asked before each move with the target cell; setting `can` to false vetoes
        // the move. Here only (2, 1) is refused.
        grid.SetSelectCellHook([&](int col, int row, bool& can) {
            asked << QPoint(col, row);
            can = !(col == 2 && row == 1);
        });
        grid.setFocus();
        // Right from (1, 1) asks for (2, 1), is refused, and leaves the cursor in column 1.
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(asked, QList<QPoint>({QPoint(2, 1)}));
        QCOMPARE(grid.Col(), 1);
        // Down asks for (1, 2), which the hook allows.
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.Row(), 2);
        // The fixed column is never selected.
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.Col(), 1);
    }

    void gridReportsEveryKeystrokeAndItsExit() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* grid = new TStringGrid(QStringLiteral("sgTest"), 2, 3, 0, 1, &window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy edits(grid, &TStringGrid::EditTextChanged);
        QSignalSpy exits(grid, &TStringGrid::Exited);
        grid->setFocus();
        // Keys go to the focus widget, which is the grid's in-place editor (a QLineEdit, as the
        // cast below shows) and not the grid itself.
        for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_5})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(edits.size(), 3);
        // Argument 2 of EditTextChanged is the editor text after the keystroke, "125" after the
        // third key.
        QCOMPARE(edits.last().at(2).toString(), QStringLiteral("125"));
        QCOMPARE(grid->Cell(0, 1), QStringLiteral("125"));
        // A handler that puts another text into the cell is seen in the editor.
        grid->SetCell(0, 1, QStringLiteral("7"));
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(),
                 QStringLiteral("7"));
        QCOMPARE(exits.size(), 0);
        // Moving the focus elsewhere ends the edit and emits Exited once, and the cell keeps the
        // text the handler set.
        other->setFocus();
        QCOMPARE(exits.size(), 1);
        QCOMPARE(grid->Cell(0, 1), QStringLiteral("7"));
    }

    void fieldChecksOnceWhileItsMessageIsUp() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new TEdit(QStringLiteral("edtTest"), &window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        RecorderSink sink;
        // The message takes the focus away from the field, as a box would.
        sink.whileShown = [&] { other->setFocus(); };
        int checks = 0;
        // Exited and EnterPressed run the same check, which shows a message and rejects the entry.
        auto check = [&] {
            ++checks;
            ErrorMessage(Tx(Txt::InvalidNumber));
            field->Reject();
        };
        QObject::connect(field, &TEdit::Exited, check);
        QObject::connect(field, &TEdit::EnterPressed, check);
        field->setFocus();
        field->setText(QStringLiteral("2x"));
        // Leaving the field runs the check once; the focus loss caused by the message itself must
        // not run it again, and Reject returns the focus with the bad text selected.
        other->setFocus();
        QCOMPARE(checks, 1);
        QCOMPARE(sink.entries.size(), std::size_t(1));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), QStringLiteral("2x"));
        // Return runs the check again, now while the field keeps the focus.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(checks, 2);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    void upDownStepsTheFieldWithinItsRange() {
        QLineEdit field(QStringLiteral("199"));
        // The stepper's range is 1 to 200.
        TUpDown ud(QStringLiteral("udTest"), 1, 200);
        ud.Associate(&field);
        QSignalSpy clicks(&ud, &TUpDown::Click);
        ud.Step(1);
        // 199 + 1 gives 200, and the second step stays at the upper bound 200.
        ud.Step(1);
        QCOMPARE(field.text(), QStringLiteral("200"));
        field.setText(QStringLiteral("abc"));
        // Text that is not a number steps to 1, the lower bound here.
        ud.Step(-1);
        QCOMPARE(field.text(), QStringLiteral("1"));
        // Each Step emits Click, including the one held at the bound: two steps up and one down
        // make 3.
        QCOMPARE(clicks.size(), 3);
    }

    void everyTextHasBothLanguages() {
        for (int i = 0; i < int(Txt::Count); ++i) {
            const Txt id = Txt(i);
            // The second argument picks the language: true gives English and false Danish, as the
            // two comparisons below show.
            QVERIFY2(!TxIn(id, true).isEmpty() && !TxIn(id, false).isEmpty(),
                     qPrintable(QString::number(i)));
        }
        QCOMPARE(TxIn(Txt::ClearAllTitle, false), QStringLiteral("   Slet alt?"));
        QCOMPARE(TxIn(Txt::TraditionalWarning, true),
                 QStringLiteral("   Warning: In the traditional site classification system:   "));
    }
};

ZELVO_TEST_MAIN(ControlsTest)
#include "controls_test.moc"
