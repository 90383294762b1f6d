// Zelvo: the help window: a topic by its context number, the contents, an
// index with a filter, and the links between topics.
#pragma once

#include "ui/help_book.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class THelpForm : public QWidget {
    Q_OBJECT
  public:
    explicit THelpForm(QWidget* parent = nullptr);

    // Captions of the active language.
    void SetLanguage();
    // The help folder of the active language by its plain name; it is
    // looked for when help is asked for. A topic shown stays shown, in the
    // new language.
    void SetHelpFile(const QString& name);
    // Shows the window at a topic, at the contents (context 0), or with its
    // index and the filter ready for typing.
    void ShowContext(int context);
    void ShowContents();
    void ShowIndex();

    // The context number of the topic shown (-1: another topic or none)
    // and its title.
    int Context() const;
    QString TopicTitle() const;

  private:
    void BuildLayout();
    // Reads the help folder unless it has been read.
    bool Loaded();
    QWidget* BuildButtons();
    void ShowFile(const QString& file);
    void ShowMissing(const QString& text);
    void Present();
    void FillContents();
    void FillIndex();
    void FilterIndex(const QString& text);
    void OpenIndexEntry();
    void MarkContents(const QString& file);

    HelpBook book_;
    bool loaded_ = false;
    QString name_;  // the help folder's plain name
    QString shown_; // file of the topic shown
    QTabWidget* tabHelp;
    QTreeWidget* tvContents;
    QLineEdit* edtIndex;
    QListWidget* lbIndex;
    QTextBrowser* reHelp;
    QToolButton* btnBack;
    QToolButton* btnForward;
    QToolButton* btnHome;
};
