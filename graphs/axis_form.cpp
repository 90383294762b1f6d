// Zelvo: the axis dialog: which variable a chart axis shows.
#include "graphs/axis_form.h"

#include "controls/texts.h"
#include "engine/chart_rules.h"
#include "graphs/chart.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog does not block the window and stays on top.
TAxisForm::TAxisForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAxisForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    resize(322, 256);
    auto* v = new QVBoxLayout(this);
    lbAxisVariable = new QListWidget(this);
    lbAxisVariable->setObjectName(QStringLiteral("lbAxisVariable"));
    // One empty item per code 0..vIter-1, so a row number is the variable's code. SetLanguage
    // fills in the labels.
    for (int code = 0; code < zelvo::vIter; ++code)
        lbAxisVariable->addItem(QString());
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    v->addWidget(lbAxisVariable);
    v->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, &TAxisForm::btnOKClick);
    // A double click acts as OK.
    connect(lbAxisVariable, &QListWidget::itemDoubleClicked, this, &TAxisForm::btnOKClick);
}

void TAxisForm::SetLanguage() {
    setWindowTitle(Tx(Txt::AxisCaption));
    btnOK->setText(Tx(Txt::btnOK));
    // Relies on the items created by the constructor.
    for (int code = 0; code < zelvo::vIter; ++code)
        lbAxisVariable->item(code)->setText(VariableLabel(code));
}

void TAxisForm::Open(int chart, int kind, int currentCode) {
    chart_ = chart;
    kind_ = kind;
    SetLanguage();
    // A code that is not a chart variable leaves nothing selected.
    if (zelvo::ChartVariable(currentCode)) {
        lbAxisVariable->setCurrentRow(currentCode);
        lbAxisVariable->scrollToItem(lbAxisVariable->currentItem());
    } else {
        lbAxisVariable->clearSelection();
    }
    show();
    raise();
    activateWindow();
    lbAxisVariable->setFocus();
}

void TAxisForm::btnOKClick() {
    // The dialog hides before it emits, so a receiver may open it again at once.
    hide();
    const QList<QListWidgetItem*> selected = lbAxisVariable->selectedItems();
    // The row of the selected item is the variable's code.
    const int code = selected.isEmpty() ? -1 : lbAxisVariable->row(selected.first());
    emit variableChosen(chart_, kind_, code);
}
