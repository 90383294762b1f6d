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
class QPushButton;
class QTextEdit;
class QToolButton;
class TPicture;
class THelpMode;

class TWelcomePage : public QWidget {
    Q_OBJECT
  public:
    explicit TWelcomePage(QWidget* parent = nullptr);
    // Decodes both pictures from the working directory; a missing or
    // broken picture leaves its place blank.
    void LoadPictures();
    // The picture of the active language.
    void SetLanguage();

  signals:
    // A right click asks for the pop-up that starts the first step.
    void startMenuRequested(const QPoint& global);

  private:
    TPicture* imgWelcomeUK;
    TPicture* imgWelcomeDK;
};

class TGuidePage : public QWidget {
    Q_OBJECT
  public:
    explicit TGuidePage(QWidget* parent = nullptr);
    // Shows the quick guide of the active language, or the error line.
    void LoadGuide();

  signals:
    void startMenuRequested(const QPoint& global);

  private:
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
    // The description is usable once the table is; locked it is greyed.
    void SetDescriptionEnabled(bool enabled);
    // Click-for-help, as on pages 3 to 5.
    void SetHelpMode(bool on);
    bool HelpMode() const;
    int HelpContextOf(const QWidget* control) const;

  signals:
    // The user typed in the description.
    void Edited();
    void helpRequested(int context);

  private:
    bool filling_ = false;
    QWidget* pnlDescrHeader;
    QLabel* lblDescription;
    QToolButton* sbtnHelpP7;
    QTextEdit* reDescription;
    QAction* miHelp7s1;
    THelpMode* help_;
};

class TInfoForm : public QWidget {
    Q_OBJECT
  public:
    explicit TInfoForm(QWidget* parent = nullptr);
    // Caption and text of the active language.
    void SetLanguage();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTextEdit* reAbout;
    QPushButton* btnClose;
};
