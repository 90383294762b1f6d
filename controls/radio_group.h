// Zelvo: a group of radio buttons with items, an item index and a click event.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QVector>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// Item index -1 means no choice. Choosing an item, by the user or by setting
// the item index to another item, emits Click, so that the window's handler
// runs the same way for both.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    explicit TRadioGroup(const QString& name, QWidget* parent = nullptr);

    void SetItems(const QStringList& items); // item index becomes -1
    QStringList Items() const { return items_; }
    int Count() const { return int(items_.size()); }
    void SetItem(int i, const QString& text); // keeps the choice
    QString Item(int i) const { return items_.value(i); }

    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // Sets the choice as the program restores it: without Click.
    void SetItemIndexQuietly(int index);
    void SetColumns(int columns);
    int Columns() const { return columns_; }
    QRadioButton* Button(int i) const { return buttons_.value(i); }

  signals:
    void Click();

  private:
    void Rebuild();
    void OnButtonClicked(int id);

    QStringList items_;
    QVector<QRadioButton*> buttons_;
    QButtonGroup* group_;
    QGridLayout* grid_;
    int itemIndex_ = -1;
    int columns_ = 1;
};
