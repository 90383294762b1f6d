// Zelvo: pages 1, 2 and 7 (welcome, quick guide, description) and the
// information window.
#include "ui/pages_text.h"

#include "controls/data_files.h"
#include "controls/enabling.h"
#include "controls/help_mode.h"
#include "controls/jpeg_picture.h"
#include "controls/page_helpers.h"
#include "controls/rich_text.h"
#include "controls/small_controls.h"
#include "controls/texts.h"
#include "engine/table_settings.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The help topic of the description.
constexpr int DescriptionTopic = 28;

} // namespace

// Two pictures are stacked in one layout, one per language, and SetLanguage shows one at a time. A
// right-click on either sends out its global position, and the window opens the start menu there.
TWelcomePage::TWelcomePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet1"));
    auto* v = new QVBoxLayout(this);
    imgWelcomeUK = new TPicture(QStringLiteral("imgWelcomeUK"), this);
    imgWelcomeDK = new TPicture(QStringLiteral("imgWelcomeDK"), this);
    v->addWidget(imgWelcomeUK);
    v->addWidget(imgWelcomeDK);
    for (QWidget* w : std::initializer_list<QWidget*>{imgWelcomeUK, imgWelcomeDK}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // w is captured so the position is mapped from the picture that was clicked.
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { emit startMenuRequested(w->mapToGlobal(pos)); });
    }
}

void TWelcomePage::SetLanguage() {
    // After this, exactly one of the two pictures is visible.
    imgWelcomeUK->setVisible(EnglishActive());
    imgWelcomeDK->setVisible(!EnglishActive());
}

void TWelcomePage::LoadPictures() {
    imgWelcomeUK->SetImage(LoadJpegPicture(DataFilePath(QStringLiteral("WelcomeUK.jpg"))));
    imgWelcomeDK->SetImage(LoadJpegPicture(DataFilePath(QStringLiteral("WelcomeDK.jpg"))));
}

// A read-only text view for the guide. A right-click on it requests the start menu, as on the
// welcome page.
TGuidePage::TGuidePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet2"));
    auto* v = new QVBoxLayout(this);
    reInfo = new QTextEdit(this);
    reInfo->setObjectName(QStringLiteral("reInfo"));
    reInfo->setReadOnly(true);
    v->addWidget(reInfo);
    reInfo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(reInfo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit startMenuRequested(reInfo->mapToGlobal(pos)); });
}

void TGuidePage::LoadGuide() {
    reInfo->clear();
    // The file name comes from the texts of the active language, so each language has its own
    // guide.
    const QString file = Tx(Txt::InfoFileName);
    // If the file cannot be read, the view shows the missing-file line followed by the file name
    // instead of staying empty.
    if (!LoadRichTextFile(DataFilePath(file), *reInfo->document()))
        reInfo->setPlainText(Tx(Txt::InfoFileMissing) + file);
    // A guide loaded anew is read from its beginning.
    reInfo->moveCursor(QTextCursor::Start);
    reInfo->verticalScrollBar()->setValue(0);
}

// The header row (label and help button) sits above the editor. Both the editor and the header
// give help topic 28, in click-for-help mode and through their help pop-up item. Help requests
// leave as helpRequested for the window to show. Text changes become Edited only when the code is
// not filling the editor itself.
TDescriptionPage::TDescriptionPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet7"));
    auto* v = new QVBoxLayout(this);
    pnlDescrHeader = new QWidget(this);
    pnlDescrHeader->setObjectName(QStringLiteral("pnlDescrHeader"));
    auto* h = new QHBoxLayout(pnlDescrHeader);
    h->setContentsMargins(0, 0, 0, 0);
    reDescription = new QTextEdit(this);
    reDescription->setObjectName(QStringLiteral("reDescription"));
    reDescription->setAcceptRichText(true);
    lblDescription = MakeLabel(QStringLiteral("lblDescription"), pnlDescrHeader, reDescription);
    sbtnHelpP7 = MakeHelpButton(QStringLiteral("sbtnHelpP7"), pnlDescrHeader);
    h->addWidget(lblDescription, 1);
    h->addWidget(sbtnHelpP7);
    v->addWidget(pnlDescrHeader);
    v->addWidget(reDescription, 1);
    miHelp7s1 = AttachHelpPopup(QStringLiteral("miHelp7s1"), {reDescription, pnlDescrHeader}, this);
    // help_ covers this page only; its cursor applies to the page, the editor and the header.
    help_ = new THelpMode(this);
    help_->SetContext(reDescription, DescriptionTopic);
    help_->SetContext(pnlDescrHeader, DescriptionTopic);
    help_->SetCursorWidgets({this, reDescription, pnlDescrHeader});
    connect(help_, &THelpMode::helpRequested, this, &TDescriptionPage::helpRequested);
    connect(sbtnHelpP7, &QToolButton::clicked, this, [this] { SetHelpMode(true); });
    connect(miHelp7s1, &QAction::triggered, this, [this] { emit helpRequested(DescriptionTopic); });
    connect(reDescription, &QTextEdit::textChanged, this, [this] {
        // filling_ keeps text that the code itself puts in (the start text, opened settings) from
        // counting as an edit. Otherwise opening a table would mark it as changed.
        if (!filling_) emit Edited();
    });
}

void TDescriptionPage::SetLanguage() {
    lblDescription->setText(Tx(Txt::lblDescription));
    sbtnHelpP7->setToolTip(Tx(Txt::sbtnHelpHint));
    miHelp7s1->setText(Tx(Txt::miHelpPopup));
}

void TDescriptionPage::SetHelpMode(bool on) {
    help_->SetOn(on);
}

bool TDescriptionPage::HelpMode() const {
    return help_->IsOn();
}

int TDescriptionPage::HelpContextOf(const QWidget* control) const {
    return help_->ContextOf(control);
}

// A disabled editor takes the palette's button colour as its background; an enabled one is white.
void TDescriptionPage::SetDescriptionEnabled(bool enabled) {
    SetUsable({lblDescription, reDescription, sbtnHelpP7}, enabled);
    QPalette pal = reDescription->palette();
    pal.setColor(QPalette::Base, enabled ? QColor(Qt::white) : pal.color(QPalette::Button));
    reDescription->setPalette(pal);
}

// Loads the description file of the active language, or the template text if the file cannot be
// read. Because filling_ is set, the fill does not emit Edited.
void TDescriptionPage::InitialiseDescriptionWindow() {
    filling_ = true;
    reDescription->clear();
    if (!LoadRichTextFile(DataFilePath(Tx(Txt::DescriptionFileName)), *reDescription->document()))
        reDescription->setPlainText(TxShown(Txt::DescriptionTemplate));
    filling_ = false;
}

void TDescriptionPage::WriteSettings(zelvo::TableSettings& s) const {
    // Only plain text is kept, so any formatting from a loaded file is not stored in the settings.
    s.description = reDescription->toPlainText().toStdString();
}

void TDescriptionPage::TakeSettings(const zelvo::TableSettings& s) {
    // Guarded like InitialiseDescriptionWindow, so opened settings do not count as an edit.
    filling_ = true;
    reDescription->setPlainText(QString::fromStdString(s.description));
    filling_ = false;
}

namespace {

// Shown when the information file is missing.
QString BuiltInInformation() {
    // Used only when the information file of the active language cannot be read; the active
    // language chooses which text is returned.
    if (EnglishActive())
        return QStringLiteral(
            "ZELVO 1.0\n\n"
            "ZELVO prepares growth and yield tables for the common forest tree species of "
            "Denmark from dynamic stand growth models.\n\n"
            "Dynamic stand growth models were developed in 1994-2005 for beech, oak, ash, Norway "
            "spruce, Sitka spruce, Douglas fir and silver fir by the Zelvo growth model group.\n\n"
            "New models for these seven species and three more were developed in 2006-2009 and "
            "are documented in the report \"Dynamic growth models for ten forest tree species\" "
            "(Zelvo report no. 1, 2009).\n\n"
            "The development was funded by the forestry research programme, project no. "
            "ZV-2006-01.\n\n"
            "Zelvo growth model group");
    return QStringLiteral(
        "ZELVO 1.0\n\n"
        "ZELVO udarbejder produktionsoversigter for de almindelige danske skovtræarter ud fra "
        "dynamiske bevoksningsmodeller.\n\n"
        "Dynamiske bevoksningsmodeller blev udviklet i 1994-2005 for bøg, eg, ask, rødgran, "
        "sitkagran, douglasgran og ædelgran af Zelvo vækstmodelgruppen.\n\n"
        "Nye modeller for disse syv og yderligere tre træarter blev udviklet i 2006-2009 og er "
        "dokumenteret i rapporten \"Dynamiske vækstmodeller for ti skovtræarter\" "
        "(Zelvo rapport nr. 1, 2009).\n\n"
        "Udviklingen er finansieret af skovbrugets forskningsprogram, projekt nr. "
        "ZV-2006-01.\n\n"
        "Zelvo vækstmodelgruppen");
}

} // namespace

// A separate top-level window that stays on top. Closing it by button or Escape only hides it, so
// miAboutClick can show the same window again.
TInfoForm::TInfoForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TInfoForm"));
    setMinimumSize(500, 300);
    resize(560, 380);
    auto* v = new QVBoxLayout(this);
    reAbout = new QTextEdit(this);
    reAbout->setObjectName(QStringLiteral("reAbout"));
    reAbout->setReadOnly(true);
    v->addWidget(reAbout);
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    v->addWidget(btnClose, 0, Qt::AlignRight);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TInfoForm::SetLanguage() {
    setWindowTitle(Tx(Txt::AboutCaption));
    btnClose->setText(Tx(Txt::btnClose));
    reAbout->clear();
    if (!LoadRichTextFile(DataFilePath(Tx(Txt::AboutFileName)), *reAbout->document()))
        reAbout->setPlainText(BuiltInInformation());
}

void TInfoForm::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window; other keys go to the base handling.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void TInfoForm::showEvent(QShowEvent* event) {
    // The text is reloaded on every show, so it follows any language change made since the last
    // time.
    SetLanguage();
    // Centred on the primary screen's available area. With no primary screen, the window keeps its
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}
