// Zelvo: page 4, thinning regime, age range, constraints and initial state.
#pragma once

#include <QWidget>

class FormServices;
class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QToolButton;
class TEdit;
class TRadioGroup;
class TStringGrid;
class TTrackBar;

// Owns the controls of steps 6 to 10; the main window enables them step by
// step and reaches them through the public members.
class TThinningPage : public QWidget {
    Q_OBJECT
  public:
    TThinningPage(FormServices& form, QWidget* parent = nullptr);

    void SetLanguage();
    // Returns the page to its start state: no choices, field defaults.
    void ResetControls();
    void SetConstraintHeadings();
    void SetInitStateVariables(bool dominantHeight);
    void SetInitStateLabel(int startAge);

    TRadioGroup* rgPreset;
    QGroupBox* gbTargetG;
    TRadioGroup* rgTargetG;
    QLabel* lblTargetG;
    TEdit* edtTargetG;
    QLabel* lblGunit;
    QGroupBox* gbThinning;
    TRadioGroup* rgMeasure;
    QLabel* lblTreatment;
    QLabel* lblThinIntens;
    QLabel* lblThinMode;
    QLabel* lblYear3;
    QLabel* lblYear4;
    TEdit* edtThinStart;
    TEdit* edtThinEnd;
    QLabel* lblThinIset;
    QLabel* lblThinMset;
    TEdit* edtThinIstart;
    TEdit* edtThinIend;
    TTrackBar* tbThinIstart;
    TTrackBar* tbThinIend;
    QLabel* lblThinIstart;
    QLabel* lblThinIend;
    TEdit* edtThinMstart;
    TEdit* edtThinMend;
    TTrackBar* tbThinMstart;
    TTrackBar* tbThinMend;
    QLabel* lblI1;
    QLabel* lblI2;
    QLabel* lblI3;
    QLabel* lblM1;
    QLabel* lblM2;
    QLabel* lblM3;
    QGroupBox* gbAgeRange;
    QLabel* lblStartAge;
    TEdit* edtStartAge;
    QLabel* lblYear1;
    QLabel* lblEndAge;
    TEdit* edtEndAge;
    QLabel* lblYear2;
    QLabel* lblConstraints;
    TStringGrid* sgConstraints;
    QLabel* lblInitState;
    TStringGrid* sgInitState;
    QLabel* lblStep31;
    QLabel* lblStep32;
    QLabel* lblStep32a;
    QLabel* lblStep33;
    QLabel* lblStep33a;
    QLabel* lblStep34;
    QLabel* lblStep35;
    QLabel* lblStep36;
    QToolButton* sbtnPrevious2;
    QToolButton* sbtnNext2;
    QToolButton* sbtnHelpP4;
    QAction* miHelp4s1;
    QAction* miHelp4s2;
    QAction* miHelp4s3;
    QAction* miHelp4s4;
    QAction* miHelp4s5;
    QAction* miHelp4s6;
    QAction* miDelInitEntry;

  public slots:
    void edtStartAgeEnter();
    void edtEndAgeEnter();
    void sgConstraintsEnter();
    void sgConstraintsSetEditText(int col, int row, const QString& text);

  private:
    QWidget* BuildRegime();
    QWidget* BuildThinningGroup();
    void BuildRightColumn(QGridLayout* grid);
    FormServices& form_;
};
