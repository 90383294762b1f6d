// Zelvo: pages 1, 2 and 7 (welcome, quick guide, description) and the
// information window.
#pragma once

#include <QWidget>

namespace zelvo {
struct TableSettings;
}

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class QToolButton;
class TPicture;

class TWelcomePage : public QWidget {
    Q_OBJECT
  public:
    explicit TWelcomePage(QWidget* parent = nullptr);
    // Decodes both pictures from the working directory; a missing or
    // broken picture leaves its place blank.
    void LoadPictures();
    TPicture* imgWelcomeUK;
    TPicture* imgWelcomeDK;
};

class TGuidePage : public QWidget {
    Q_OBJECT
  public:
    explicit TGuidePage(QWidget* parent = nullptr);
    // Shows the quick guide of the active language, or the error line.
    void LoadGuide();
    QTextEdit* reInfo;
};

class TDescriptionPage : public QWidget {
    Q_OBJECT
  public:
    explicit TDescriptionPage(QWidget* parent = nullptr);
    void SetLanguage();
    // Loads the description template of the active language.
    void InitialiseDescriptionWindow();
    // The page's part of the settings model: the description as plain text.
    void WriteSettings(zelvo::TableSettings& settings) const;
    void TakeSettings(const zelvo::TableSettings& settings);
    QWidget* pnlDescrHeader;
    QLabel* lblDescription;
    QToolButton* sbtnHelpP7;
    QTextEdit* reDescription;
    QAction* miHelp7s1;

  signals:
    // The user typed in the description.
    void Edited();

  private:
    bool filling_ = false;
};

class TInfoForm : public QWidget {
    Q_OBJECT
  public:
    explicit TInfoForm(QWidget* parent = nullptr);
    // Caption and text of the active language.
    void SetLanguage();
    QTextEdit* reAbout;

  protected:
    void showEvent(QShowEvent* event) override;
};
