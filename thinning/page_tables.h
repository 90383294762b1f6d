// Zelvo: page 5, the growth and yield table in three grids.
#pragma once

#include <QWidget>

class FormServices;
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

class TTablesPage : public QWidget {
    Q_OBJECT
  public:
    TTablesPage(FormServices& form, QWidget* parent = nullptr);

    void SetLanguage();
    void ResetControls();
    // Places the three captions over their grids.
    void SetCaptionPositions();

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

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* BuildCaptions();
    QWidget* BuildIntervalPanel();
    void BuildTableMenu();
    FormServices& form_;
};
