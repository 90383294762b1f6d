// Zelvo: the variable dialog: which variables the three table grids show.
#pragma once

#include "engine/table_rules.h"

#include <QDialog>
#include <array>

namespace zelvo {
struct TableSettings;
}

class QLabel;
class QListWidget;

// Which variables the three table grids show: three check lists, applied
// when the dialog closes.
class TVariableForm : public QDialog {
    Q_OBJECT
  public:
    explicit TVariableForm(QWidget* parent = nullptr);
    // Caption, labels and the variables' names in the interface language.
    void SetLanguage();
    // Switches the height items between their dominant-height and
    // mean-height forms; an item already checked keeps its check.
    void InitialiseCheckListBoxes(bool dominantHeight);
    // Applies the checks: the column lists, announced to the tables.
    void SetVariables();
    const zelvo::TableColumns& Columns() const { return columns_; }
    // The checks that give the columns of the settings model.
    void TakeSettings(const zelvo::TableSettings& settings);

  signals:
    void columnsChosen(const zelvo::TableColumns& columns);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void SetVariableStrings();
    QListWidget* List(int k) const;

    QLabel* lblBeforeThin;
    QLabel* lblThinning;
    QLabel* lblRemaining;
    QListWidget* clbBeforeThin;
    QListWidget* clbThinning;
    QListWidget* clbRemaining;
    // The checks as last applied: BeforeThinChecked, ThinningChecked,
    // RemainingChecked.
    std::array<std::array<bool, 28>, 3> checked_{};
    zelvo::TableColumns columns_;
};
