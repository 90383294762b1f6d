// Zelvo: the help window: a topic by its context number, the contents, an
// index with a filter, and the links between topics.
#include "ui/help_form.h"

#include "controls/data_files.h"
#include "controls/page_helpers.h"
#include "controls/texts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A flat tool button that shows its frame only on hover. Its icon is the parent style's standard
// pixmap, obtained through SharedStandardIcon.
QToolButton* Button(const char* name, QStyle::StandardPixmap icon, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(SharedStandardIcon(parent->style(), icon));
    b->setAutoRaise(true);
    return b;
}

// Tree items and index items keep their topic's file name here. It is empty for contents entries
// that only group, and ShowFile ignores those.
constexpr int FileRole = Qt::UserRole;

} // namespace

// Qt::Window makes the form a top-level window even with a parent. SetLanguage must follow
// BuildLayout, because it writes into the widgets that BuildLayout creates.
THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("THelpForm"));
    resize(820, 580);
    BuildLayout();
    SetLanguage();
}

void THelpForm::BuildLayout() {
    auto* v = new QVBoxLayout(this);
    // BuildButtons must run before the connections below, which use btnBack and btnForward.
    v->addWidget(BuildButtons());
    auto* split = new QSplitter(this);
    tabHelp = new QTabWidget(split);
    tabHelp->setObjectName(QStringLiteral("tabHelp"));
    tvContents = new QTreeWidget(tabHelp);
    tvContents->setObjectName(QStringLiteral("tvContents"));
    tvContents->setHeaderHidden(true);
    auto* indexPage = new QWidget(tabHelp);
    auto* iv = new QVBoxLayout(indexPage);
    edtIndex = new QLineEdit(indexPage);
    edtIndex->setObjectName(QStringLiteral("edtIndex"));
    edtIndex->setClearButtonEnabled(true);
    lbIndex = new QListWidget(indexPage);
    lbIndex->setObjectName(QStringLiteral("lbIndex"));
    iv->addWidget(edtIndex);
    iv->addWidget(lbIndex, 1);
    tabHelp->addTab(tvContents, QString());
    tabHelp->addTab(indexPage, QString());
    reHelp = new QTextBrowser(split);
    reHelp->setObjectName(QStringLiteral("reHelp"));
    reHelp->setOpenExternalLinks(true);
    split->addWidget(tabHelp);
    split->addWidget(reHelp);
    // On resize, the extra space goes to the browser and not to the tabs.
    split->setStretchFactor(1, 1);
    split->setSizes({240, 580});
    v->addWidget(split, 1);

    // Both activation and a click open the item. Doing both is harmless, because ShowFile returns
    // at once when the file is already shown.
    connect(tvContents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowFile(item->data(0, FileRole).toString()); });
    connect(tvContents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowFile(item->data(0, FileRole).toString()); });
    // The index is filtered on every keystroke, and Return opens the entry left current.
    connect(edtIndex, &QLineEdit::textChanged, this, &THelpForm::FilterIndex);
    connect(edtIndex, &QLineEdit::returnPressed, this, &THelpForm::OpenIndexEntry);
    connect(lbIndex, &QListWidget::itemActivated, this, &THelpForm::OpenIndexEntry);
    connect(lbIndex, &QListWidget::itemClicked, this, &THelpForm::OpenIndexEntry);
    // The buttons follow the browser's history: disabled at either end.
    connect(reHelp, &QTextBrowser::backwardAvailable, btnBack, &QWidget::setEnabled);
    connect(reHelp, &QTextBrowser::forwardAvailable, btnForward, &QWidget::setEnabled);
    // A followed link is a topic shown like any other.
    connect(reHelp, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // Links followed inside the browser, and Back or Forward, change the page without going
        // through ShowFile. This keeps shown_ and the tree selection in step with them.
        shown_ = QFileInfo(url.toLocalFile()).fileName();
        MarkContents(shown_);
    });
}

QWidget* THelpForm::BuildButtons() {
    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    btnBack = Button("btnBack", QStyle::SP_ArrowBack, bar);
    btnForward = Button("btnForward", QStyle::SP_ArrowForward, bar);
    btnHome = Button("btnHome", QStyle::SP_FileDialogContentsView, bar);
    for (QToolButton* b : {btnBack, btnForward, btnHome})
        h->addWidget(b);
    h->addStretch(1);
    // The buttons start disabled, because a new browser has no history.
    btnBack->setEnabled(false);
    btnForward->setEnabled(false);
    connect(btnBack, &QToolButton::clicked, this, [this] { reHelp->backward(); });
    connect(btnForward, &QToolButton::clicked, this, [this] { reHelp->forward(); });
    // Home goes to the contents topic, context 0.
    connect(btnHome, &QToolButton::clicked, this, &THelpForm::ShowContents);
    return bar;
}

// Sets only the window's captions. The topics of the new language come through SetHelpFile.
void THelpForm::SetLanguage() {
    setWindowTitle(Tx(Txt::HelpCaption));
    tabHelp->setTabText(0, Tx(Txt::HelpContentsTab));
    tabHelp->setTabText(1, Tx(Txt::HelpIndexTab));
    edtIndex->setPlaceholderText(Tx(Txt::HelpFilterHint));
    btnBack->setToolTip(Tx(Txt::HelpBack));
    btnForward->setToolTip(Tx(Txt::HelpForward));
    btnHome->setToolTip(Tx(Txt::HelpHome));
}

void THelpForm::SetHelpFile(const QString& name) {
    name_ = name;
    qCInfo(lcFiles).noquote() << "help" << DataFilePath(name);
    // The new folder is only read when help is next asked for, because Loaded rereads whenever
    // loaded_ is false.
    loaded_ = false;
    const QString shown = shown_;
    // shown_ is cleared first, because ShowFile skips a file equal to shown_ and would not reopen
    // the same file name in the new folder.
    shown_.clear();
    // History of the other language would lead back into it.
    reHelp->clearHistory();
    // A hidden window only forgets its topic. The next ShowContext reads the new folder.
    if (!shown.isEmpty() && isVisible() && Loaded()) ShowFile(shown);
}

bool THelpForm::Loaded() {
    if (loaded_) return true;
    const QString path = DataFilePath(name_);
    // A failed read leaves loaded_ false, so every later request tries the folder again.
    loaded_ = book_.Load(path);
    qCInfo(lcFiles).noquote() << "help" << path << (loaded_ ? "read" : "not found");
    // Both lists are refilled even after a failed read, so entries of the previous folder do not
    // remain.
    FillContents();
    FillIndex();
    return loaded_;
}

void THelpForm::ShowContext(int context) {
    const QString file = HelpBook::FileOfContext(context);
    // The missing folder is tested before the missing topic. In both cases the browser shows a
    // message in plain text.
    if (!Loaded())
        ShowMissing(Tx(Txt::HelpFileMissing) + name_);
    else if (!book_.HasTopic(file))
        ShowMissing(Tx(Txt::HelpTopicMissing) + QString::number(context));
    else
        ShowFile(file);
    // The contents tab is chosen even after a failure.
    tabHelp->setCurrentIndex(0);
    Present();
}

void THelpForm::ShowContents() {
    ShowContext(0);
}

void THelpForm::ShowIndex() {
    // When nothing is shown, the contents topic is opened first. This also reads the folder, so
    // the index is filled before it is shown.
    if (shown_.isEmpty()) ShowContext(0);
    tabHelp->setCurrentIndex(1);
    Present();
    edtIndex->setFocus(Qt::OtherFocusReason);
    // The old filter text is selected, so the first key typed replaces it.
    edtIndex->selectAll();
}

void THelpForm::Present() {
    show();
    raise();
    activateWindow();
}

void THelpForm::ShowFile(const QString& file) {
    // Skips contents entries that only group (empty file), the topic already shown (which keeps it
    // out of the history again), and files not in the folder.
    if (file.isEmpty() || file == shown_ || !book_.HasTopic(file)) return;
    // An absolute path gives a complete file URL, so the links inside the topic resolve against
    // the topic's own folder.
    reHelp->setSource(QUrl::fromLocalFile(QFileInfo(book_.PathOf(file)).absoluteFilePath()));
    shown_ = file;
    MarkContents(file);
}

void THelpForm::ShowMissing(const QString& text) {
    reHelp->setSource(QUrl());
    reHelp->setPlainText(text);
    // With shown_ empty, Context gives -1, and the next ShowFile of any topic goes ahead.
    shown_.clear();
}

int THelpForm::Context() const {
    // No topic shown (a missing file or topic) has no context number.
    if (!shown_.endsWith(QLatin1String(".html"))) return -1;
    bool ok = false;
    // "04.html" gives "04", then 4. "intro.html" fails toInt and gives -1.
    const int n = shown_.chopped(5).toInt(&ok);
    // The round trip rejects names that parse but are not in the canonical form: "4.html" gives 4,
    // but "04.html" differs from "4.html", so the result is -1.
    return ok && shown_ == HelpBook::FileOfContext(n) ? n : -1;
}

QString THelpForm::TopicTitle() const {
    // This is the <title> of the loaded page. The plain-text message of ShowMissing has none.
    return reHelp->documentTitle();
}

void THelpForm::FillContents() {
    tvContents->clear();
    QVector<QTreeWidgetItem*> parents;
    for (const HelpBook::ContentsEntry& e : book_.Contents()) {
        // parents holds the last item at each depth, cut to the entry's level. For levels 0,1,1,0:
        // A is a root, B and C are children of A, and D is a root. A jump from 0 to 2 nests only
        // one deeper, because the cut never grows the list.
        parents.resize(std::min<int>(e.level, parents.size()));
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(tvContents)
                                       : new QTreeWidgetItem(parents.back());
        item->setText(0, e.title);
        item->setData(0, FileRole, e.file);
        parents.push_back(item);
    }
    tvContents->expandAll();
}

void THelpForm::MarkContents(const QString& file) {
    // Selects the first item with that file. When none matches, for example with a topic not in
    // the contents, the selection stays as it was.
    for (QTreeWidgetItemIterator it(tvContents); *it; ++it)
        if ((*it)->data(0, FileRole).toString() == file) {
            tvContents->setCurrentItem(*it);
            return;
        }
}

void THelpForm::FillIndex() {
    lbIndex->clear();
    for (const HelpBook::IndexEntry& e : book_.Index()) {
        auto* item = new QListWidgetItem(e.word, lbIndex);
        item->setData(FileRole, e.file);
    }
    // The current filter is applied again, so after a reload the list still matches what is typed.
    FilterIndex(edtIndex->text());
}

// The filter keeps the entries that hold the typed text anywhere, so a
// word is found whether it starts the entry or not; the first one left is
// chosen.
void THelpForm::FilterIndex(const QString& text) {
    // An empty or blank filter matches every entry, since any text contains "". The first entry
    // then becomes current.
    const QString wanted = text.trimmed();
    QListWidgetItem* first = nullptr;
    for (int i = 0; i < lbIndex->count(); ++i) {
        QListWidgetItem* item = lbIndex->item(i);
        const bool keep = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!keep);
        if (keep && !first) first = item;
    }
    // When nothing matches, first is null and the current item is cleared, so Return opens
    // nothing.
    lbIndex->setCurrentItem(first);
}

void THelpForm::OpenIndexEntry() {
    // Only an entry that is current and still visible is opened.
    if (const QListWidgetItem* item = lbIndex->currentItem(); item && !item->isHidden())
        ShowFile(item->data(FileRole).toString());
}
