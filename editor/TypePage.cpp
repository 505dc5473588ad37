// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TypePage.h"

#include "editor/CloseQuestion.h"
#include "editor/CursorMarks.h"
#include "editor/DocumentFormatMenus.h"
#include "editor/DocumentKind.h"
#include "editor/DocumentRecovery.h"
#include "editor/DocumentSaver.h"
#include "editor/DocumentState.h"
#include "editor/EditorMenu.h"
#include "editor/EditorZoom.h"
#include "editor/FileChangeBar.h"
#include "editor/FindBar.h"
#include "editor/FormatButtonStates.h"
#include "editor/GoToLineBar.h"
#include "editor/IndentKeys.h"
#include "editor/LineNumberGutter.h"
#include "editor/PrintCommands.h"
#include "editor/LineEnds.h"
#include "editor/SourceColouring.h"
#include "editor/SourceLanguages.h"
#include "editor/SourceScheme.h"
#include "import/OpenTextFile.h"
#include "editor/OutsideChanges.h"
#include "editor/RecoveredDocument.h"
#include "editor/StatusLine.h"
#include "editor/WindowCloseQuestion.h"

#include "platform/shell/Application.h"
#include "platform/controls/ContentDialog.h"
#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileIO.h"
#include "platform/io/FileSavePicker.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Window.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextRange.h"

#include "import/WordImport.h"

#include <QCoreApplication>
#include <QAction>
#include <QBoxLayout>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QEvent>
#include <QFutureWatcher>
#include <QScrollBar>
#include <QMenu>
#include <QToolButton>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace Orvel_2_5 {

namespace {

// The layout that holds widget; the bars of the page go above and below the editor in it.
QBoxLayout& boxAround(QWidget& widget)
{
    // Stays null when there is no parent or its layout is of another sort. indexOf does not look
    // into nested layouts, and a negative index would put the bars in the wrong place.
    auto* box = widget.parentWidget() ? qobject_cast<QBoxLayout*>(widget.parentWidget()->layout()) : nullptr;
    if (!box || box->indexOf(&widget) < 0)
        throw platform::Error(QStringLiteral("The editor of TypePage.xaml is not in a box layout of its own"));
    return *box;
}

// The status line's message while a load runs.
QString loadingMessage(double progress)
{
    // The progress is a fraction and is cut, not rounded: 0.999 shows as 99, so 100 appears only
    // when the load is complete.
    return QCoreApplication::translate("TypePage", "Loading\u2026 %1 % \u2014 the text can be changed once it is all in").arg(int(progress * 100));
}

// The editor's underline type for a Qt underline style; none for a style it does not draw.
platform::UnderlineType underlineTypeOfStyle(int style)
{
    // Turns underlineStyleOf round by trying the types in the order of their values, so there is
    // no second table to keep in step. Where two types share a style, the lower value wins; a type
    // added after SpellCheck would not be tried.
    for (int value = int(platform::UnderlineType::None); value <= int(platform::UnderlineType::SpellCheck); ++value) {
        const auto type = platform::UnderlineType(value);
        if (platform::underlineStyleOf(type) == QTextCharFormat::UnderlineStyle(style))
            return type;
    }
    return platform::UnderlineType::None;
}

// The row of commands above the text in the page's markup.
QBoxLayout& commandBar(QWidget& page)
{
    // Searched by the name the markup gives it; without the bar there is no place for the menu, so
    // the page fails to open with a message instead of going on half built.
    auto* bar = page.findChild<QBoxLayout*>(QStringLiteral("commandBar"));
    if (!bar)
        throw platform::Error(QStringLiteral("TypePage.xaml has no commandBar layout"));
    return *bar;
}

} // namespace

// The order of the steps matters: the markup gives the editor, the document's state comes before
// the saver and the others that are handed it, and the status line exists before the signals that
// write to it are connected.
TypePage::TypePage()
{
    // Editor, DiskImage and BackButton are set in Connect while the markup loads, so nothing that
    // uses them can come before this.
    InitializeComponent();
    colouring_ = new SourceColouring(*Editor->document(), this);
    // The view is a question asked when needed, not a fixed range, so the colouring gets the
    // blocks shown at that moment.
    colouring_->setView([editor = Editor] { return SourceColouring::shownBlocks(*editor, *editor->document()); });
    // Scrolling changes the value; text coming in or a resized window can change the range alone,
    // and both can bring other blocks into view.
    connect(Editor->verticalScrollBar(), &QScrollBar::valueChanged, colouring_, &SourceColouring::viewChanged);
    connect(Editor->verticalScrollBar(), &QScrollBar::rangeChanged, colouring_, &SourceColouring::viewChanged);
    // Gives the editor its look as a document without a name. The zoom, the indent keys, the menu
    // and the gutter do not exist yet, and applyDocumentKind passes over them; it runs again at
    // the end of the constructor.
    applyDocumentKind(QString());

    state_ = new DocumentState(Editor->document(), this);
    saver_ = new DocumentSaver(Editor, state_, this);
    closeQuestion_ = new CloseQuestion(this, state_, saver_);
    WindowCloseQuestion::watch(platform::Window::Current());
    connect(state_, &DocumentState::titleChanged, this, &TypePage::documentTitleChanged);
    // The page's own name is its document's: the tab, the window and assistive technology say it.
    setWindowTitle(documentTitle());
    connect(state_, &DocumentState::titleChanged, this, &QWidget::setWindowTitle);
    connect(state_, &DocumentState::documentFileChanged, this, &TypePage::documentFileChanged);
    connect(state_, &DocumentState::documentFileChanged, this, &platform::Page::documentPathChanged);
    // Opening a file and saving to one both tell of the document's file.
    connect(state_, &DocumentState::documentFileChanged, this, &TypePage::applyDocumentKind);
    connect(Editor, &platform::RichEditBox::currentCharFormatChanged, this, &TypePage::keepFileMarkOutOfTyping);

    auto* save = new QShortcut(QKeySequence::Save, this);
    // The shortcut acts only while the focus is within this page. With a window-wide one, two
    // pages in a window would both claim the keys, and Qt would run neither.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, &TypePage::saveInPlace);
    auto* saveAs = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    saveAs->setContext(Qt::WidgetWithChildrenShortcut);
    // Takes the same way as a tap on the disk image, with empty event arguments, so both save in
    // the same manner.
    connect(saveAs, &QShortcut::activated, this, [this] { DiskImage_Tapped(this, platform::TappedRoutedEventArgs {}); });

    indentKeys_ = new IndentKeys(*Editor, this);
    cursorMarks_ = new CursorMarks(*Editor, this);
    zoom_ = new EditorZoom(*Editor, this);
    gutter_ = new LineNumberGutter(*Editor);
    // The menu ends the bar, after saving, and comes after it in the Tab order.
    QWidget* barParent = DiskImage->parentWidget();
    menu_ = new EditorMenu(*this, barParent);
    commandBar(*barParent).addWidget(menu_->button());
    setTabOrder(DiskImage, menu_->button());

    // The editor's index is looked up anew for each insertion, as each widget put above it moves
    // it down. With the editor at 3, the find bar goes to 3, the go-to-line bar to 4 and the
    // status line, below the editor by then at 5, to 6.
    QBoxLayout& box = boxAround(*Editor);
    findBar_ = new FindBar(*Editor, *this);
    goToLine_ = new GoToLineBar(*Editor);
    statusLine_ = new StatusLine(*Editor);
    box.insertWidget(box.indexOf(Editor), findBar_);
    // The two bars take the same place, one at a time.
    box.insertWidget(box.indexOf(Editor), goToLine_);
    // The two bars give way to each other: this one is just hidden, while an open find bar is shut
    // through its own close().
    connect(findBar_, &FindBar::opened, goToLine_, &QWidget::hide);
    connect(goToLine_, &GoToLineBar::opened, findBar_, [bar = findBar_] {
        if (bar->isVisible())
            bar->close();
    });
    findBar_->placeInTabOrderBefore(Editor);
    // The bar's own line shows the new count at once; what was done is said where it stays a while.
    connect(findBar_, &FindBar::replacedAll, statusLine_, [line = statusLine_](int count) {
        line->showMessage(count == 1 ? QCoreApplication::translate("TypePage", "Replaced 1 match") : QCoreApplication::translate("TypePage", "Replaced %n matches", nullptr, count));
    });
    box.insertWidget(box.indexOf(Editor) + 1, statusLine_);
    // A load is no change of the user's: the document's marks meanwhile are not looked at.
    connect(Editor, &platform::RichEditBox::loadStarted, state_, [state = state_] { state->setLoading(true); });
    connect(Editor, &platform::RichEditBox::loadEnded, state_, [state = state_] { state->setLoading(false); });
    // A load says how far it is and that the text cannot be changed until it is all in: typing
    // meanwhile is refused (the editor is read-only), never dropped unseen.
    connect(Editor, &platform::RichEditBox::loadProgressed, statusLine_, [line = statusLine_](double progress) {
        // A timeout of 0 keeps the line up between two reports of progress, however far apart they
        // come.
        line->showMessage(loadingMessage(progress), 0);
    });
    connect(Editor, &platform::RichEditBox::plainTextLoaded, statusLine_, [line = statusLine_] {
        // Compares the beginning only, as the number differs each time: the first eight characters
        // are "Loading…" in English. Another message that has taken the line meanwhile stays.
        if (line->message().startsWith(loadingMessage(0).left(8)))
            line->clearMessage();
    });
    connect(saver_, &DocumentSaver::saved, statusLine_, [line = statusLine_](const QString& path) {
        line->showMessage(QCoreApplication::translate("TypePage", "Saved to %1").arg(DocumentState::shownPath(path)));
    });
    // Must be connected after the message above: slots run in the order of their connection, and
    // tellOfFormattingNotWritten builds on the "Saved to" text it finds in the line.
    connect(saver_, &DocumentSaver::saved, this, &TypePage::tellOfFormattingNotWritten);
    connect(zoom_, &EditorZoom::zoomed, statusLine_, [line = statusLine_](int percent) {
        line->showMessage(QCoreApplication::translate("TypePage", "Zoom %1%").arg(percent), 3000);
    });
    formatMenus_ = new DocumentFormatMenus(*statusLine_, *state_, *Editor->document(), this);
    connect(formatMenus_, &DocumentFormatMenus::reopenRequested, this, &TypePage::reopenWith);
    // A notice stays for ten seconds, twice the line's usual time.
    connect(saver_, &DocumentSaver::notice, statusLine_, [line = statusLine_](const QString& text) { line->showMessage(text, 10000); });

    changeBar_ = new FileChangeBar(this);
    // Goes right above the editor, below the place of the find and go-to-line bars. It is made
    // before outside_, which is handed it.
    box.insertWidget(box.indexOf(Editor), changeBar_);
    recovery_ = new DocumentRecovery(Editor, state_, nullptr, {}, this);
    outside_ = new OutsideChanges(Editor, state_, saver_, changeBar_, statusLine_, this);
    // Text typed while the write went on is not in the file and keeps its snapshot.
    connect(saver_, &DocumentSaver::saved, recovery_, [this] {
        if (!state_->isModified())
            recovery_->saved();
    });
    // Once the user has chosen to give the changes up, their snapshot must not come back as a
    // recovered document.
    connect(closeQuestion_, &CloseQuestion::discarded, recovery_, &DocumentRecovery::discard);
    // The file's own text has nothing to recover.
    connect(outside_, &OutsideChanges::reloaded, recovery_, &DocumentRecovery::saved);
    connectMenu();
    // Second run, now that the menu, the gutter, the zoom and the indent keys are there to take
    // the kind's settings.
    applyDocumentKind(QString());
}

FileChangeBar* TypePage::fileChangeBar() const
{
    return changeBar_;
}

DocumentRecovery* TypePage::recovery() const
{
    return recovery_;
}

void TypePage::discardRecovery()
{
    recovery_->discard();
}

// Joins the menu's actions, by name, to the page's parts. The bool is the action's check mark and
// matters to WordWrap and LineNumbers; the others just run.
void TypePage::connectMenu()
{
    menu_->onTriggered("Save", [this](bool) { saveInPlace(); });
    menu_->onTriggered("SaveAs", [this](bool) { DiskImage_Tapped(this, platform::TappedRoutedEventArgs {}); });
    // The same bar serves both commands: false opens it for finding, true for replacing.
    menu_->onTriggered("Find", [this](bool) { findBar_->open(false); });
    menu_->onTriggered("Replace", [this](bool) { findBar_->open(true); });
    menu_->onTriggered("GoToLine", [this](bool) { goToLine_->open(); });
    menu_->onTriggered("ZoomIn", [this](bool) { zoom_->zoomIn(); });
    menu_->onTriggered("ZoomOut", [this](bool) { zoom_->zoomOut(); });
    menu_->onTriggered("ZoomReset", [this](bool) { zoom_->reset(); });
    // The keys reach the action without going through the menu, so the check mark follows the
    // editor, not the other way round.
    menu_->onTriggered("WordWrap", [this](bool on) {
        Editor->setLineWrapMode(on ? platform::RichEditBox::WidgetWidth : platform::RichEditBox::NoWrap);
    });
    menu_->onTriggered("LineNumbers", [this](bool on) { gutter_->setShown(on); });
    menu_->onTriggered("Print", [this](bool) { printDocument(); });
    menu_->onTriggered("ExportPdf", [this](bool) { exportPdf(); });
    menu_->onTriggered("SwitchFocus", [this](bool) { switchFocus(); });
}

void TypePage::switchFocus()
{
    // As F6 in the desktop's own programs: from the text to the bar's first command, and back.
    if (Editor->hasFocus())
        BackButton->setFocus(Qt::TabFocusReason);
    else
        Editor->setFocus(Qt::OtherFocusReason);
}

void TypePage::tellOfFormattingNotWritten()
{
    // Said once for a page: later saves of a text with formatting just show where it was saved.
    if (toldOfFormatting_ || !state_->holdsFormatting())
        return;
    toldOfFormatting_ = true;
    // The message now shown, "Saved to" and the path, becomes the start of the new one, so the
    // path is not lost to the warning.
    statusLine_->showMessage(QCoreApplication::translate("TypePage", "%1 — the file holds the text alone: bold, italic, underline and strikethrough were not written")
                                 .arg(statusLine_->message()));
}

GoToLineBar* TypePage::goToLineBar() const
{
    return goToLine_;
}

EditorMenu* TypePage::editorMenu() const
{
    return menu_;
}

EditorZoom* TypePage::zoom() const
{
    return zoom_;
}

LineNumberGutter* TypePage::lineNumbers() const
{
    return gutter_;
}

platform::FireAndForget TypePage::reopenWith(platform::TextEncoding encoding)
{
    // The page can be left while the question is open or the file is read.
    const QPointer<TypePage> page(this);
    // The path is kept to compare after each wait: if the document belongs to another file by
    // then, the answer or the text read is not for it and is dropped. A document without a file
    // has nothing to read again.
    const QString path = state_->file();
    if (path.isEmpty())
        co_return;
    if (state_->isModified()) {
        platform::ContentDialog dialog;
        dialog.Title(QCoreApplication::translate("TypePage", "Reopen %1 as %2?").arg(state_->displayName(), encoding.displayName()));
        dialog.Content(QCoreApplication::translate("TypePage", "The file is read again from the disk: the changes made since it was last saved are lost."));
        dialog.PrimaryButtonText(QCoreApplication::translate("TypePage", "Reopen"));
        dialog.CloseButtonText(QCoreApplication::translate("TypePage", "Cancel"));
        // With no default button, Enter does not give the changes up.
        dialog.DefaultButton(platform::ContentDialogButton::None);
        const platform::ContentDialogResult answer = co_await dialog.ShowAsync();
        // page is tested first: once it is null, state_ can no longer be read.
        if (!page || answer != platform::ContentDialogResult::Primary || state_->file() != path)
            co_return;
    }
    std::optional<textimport::TextFile> file;
    std::exception_ptr failure;
    try {
        file = co_await textimport::readTextFileAs(this, path, encoding);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Nothing of the document has been changed so far, so after a failed read the text, its
        // encoding and its snapshot are as they were. The report needs no page and is made even
        // when the page is gone.
        platform::ErrorReporter::report(failure);
        co_return;
    }
    if (!file || !page || state_->file() != path)
        co_return;
    // The changes were given up for the file's text.
    recovery_->discard();
    // The file's identity, name and encoding are set before the text goes in, because textInEditor
    // reads the name when the load ends.
    state_->setFileIdentity(file->identity);
    state_->setFile(file->path, lineEndOf(file->text));
    state_->setEncoding(file->encoding);
    state_->setReadOnly(false);
    Editor->setReadOnly(false);
    // Connected before the load starts, so its end cannot be missed. The unique connection keeps
    // textInEditor from running twice after a second reopening.
    connect(Editor, &platform::RichEditBox::plainTextLoaded, this, &TypePage::textInEditor, Qt::UniqueConnection);
    loadMayHoldLineSeparators_ = file->mayHoldLineSeparators;
    Editor->loadPlainText(file->text);
}

FindBar* TypePage::findBar() const
{
    return findBar_;
}

StatusLine* TypePage::statusLine() const
{
    return statusLine_;
}

SourceColouring* TypePage::sourceColouring() const
{
    return colouring_;
}

// Runs for each change of the document's file and sets what depends on its name: the editor's
// look, the zoom's base, the indentation, the line numbers and the language. An empty name stands
// for a document without a file.
void TypePage::applyDocumentKind(const QString& fileName)
{
    const DocumentKind kind = DocumentKind::forFileName(fileName);
    kind.applyTo(*Editor);
    // Follows applyTo, so that the zoom takes its base from the editor as the kind has just left
    // it. The checks for null here and below serve the constructor's first call.
    if (zoom_)
        zoom_->rebase();
    if (indentKeys_)
        indentKeys_->setFileName(fileName);
    if (menu_) {
        // Read back from the editor, which the kind has just set, so the mark shows the wrapping
        // really in use.
        menu_->action("WordWrap")->setChecked(Editor->lineWrapMode() != platform::RichEditBox::NoWrap);
        menu_->action("LineNumbers")->setChecked(kind.kind() == DocumentKind::Source);
    }
    if (gutter_)
        gutter_->setShown(kind.kind() == DocumentKind::Source);
    chooseLanguage(fileName);
}

void TypePage::chooseLanguage(const QString& fileName)
{
    // Each request takes a new number, and an answer counts only while its number is the latest.
    // If request 4 is still running when 5 is made, the answer to 4 is dropped, whichever ends
    // first. An empty name raises the number too, so a late answer cannot colour a document that
    // no longer has that name.
    const int request = ++languageRequest_;
    if (fileName.isEmpty()) {
        showLanguage(nullptr);
        return;
    }
    // The definitions are read and compiled off the UI thread: the text shows at once, its
    // colours follow.
    auto* watcher = new QFutureWatcher<std::shared_ptr<const highlight::Language>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        if (request == languageRequest_)
            showLanguage(watcher->result());
    });
    // The first line is copied here, on the UI thread, since a QTextDocument must not be read from
    // another one. Set after connecting, so that a future already finished is still noticed.
    watcher->setFuture(SourceLanguages::forFile(fileName, Editor->document()->firstBlock().text()));
}

void TypePage::showLanguage(const std::shared_ptr<const highlight::Language>& language)
{
    // Chosen afresh on each call, so a change between a light and a dark desktop needs no more
    // than calling this again.
    const SourceScheme scheme = SourceScheme::forPalette(palette());
    // A null language means plain text: the editor gets the desktop's colours and the colouring an
    // empty list of formats.
    scheme.applyTo(*Editor, language != nullptr);
    colouring_->setLanguage(language, language ? scheme.formatsFor(*language) : std::vector<QTextCharFormat> {});
}

void TypePage::changeEvent(QEvent* event)
{
    platform::Page::changeEvent(event);
    // A palette change can arrive while the constructor runs, before colouring_ is there. The
    // language stays the same; only its colours are chosen again.
    if (event->type() == QEvent::PaletteChange && colouring_)
        showLanguage(colouring_->language());
}

void TypePage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before loading, so a call that comes in during the load returns at once.
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///TypePage.xaml")));
}

// Called with the number the markup gives an element and the element itself; keeps a pointer to
// it, connects its handler, or both. A number without a case is ignored. The cases must stay in
// step with the markup, since a wrong number would cast an element to the wrong type.
void TypePage::Connect(int connectionId, QObject* target)
{
    using namespace platform;
    switch (connectionId) {
    case 1:
        Editor = cast<RichEditBox>(target);
        break;
    case 2:
        cast<Button>(target)->Click += handler(this, &TypePage::Strikethrough_Click);
        showFormatOn(FormatButtonStates::Strikethrough, cast<Button>(target));
        break;
    case 3:
        cast<Button>(target)->Click += handler(this, &TypePage::Underline_Click);
        showFormatOn(FormatButtonStates::Underline, cast<Button>(target));
        break;
    case 4:
        cast<Button>(target)->Click += handler(this, &TypePage::Italic_Click);
        showFormatOn(FormatButtonStates::Italic, cast<Button>(target));
        break;
    case 5:
        cast<Button>(target)->Click += handler(this, &TypePage::Bold_Click);
        showFormatOn(FormatButtonStates::Bold, cast<Button>(target));
        break;
    case 6:
        MenuNotClosed = cast<Button>(target);
        break;
    case 7:
        MenuButton = cast<Button>(target);
        break;
    case 8:
        DiskImage = cast<Image>(target);
        DiskImage->Tapped += handler(this, &TypePage::DiskImage_Tapped);
        break;
    case 9:
        BackButton = cast<Image>(target);
        BackButton->Tapped += handler(this, &TypePage::BackButton_Tapped);
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

void TypePage::showFormatOn(int format, QAbstractButton* button)
{
    // Made for the first button that needs it and shared by the four. It takes the editor, so the
    // element with number 1 has to be connected before those with 2 to 5.
    if (!formatStates_)
        formatStates_ = new FormatButtonStates(*Editor, this);
    formatStates_->watch(FormatButtonStates::Format(format), button);
}

platform::IComponentConnector* TypePage::GetBindingConnector(int, QObject*)
{
    return nullptr;
}

// The type of the parameter decides what the page shows: an imported Word document, a recovered
// document, a text file or a bare text. The types are compared exactly, without conversion. No
// parameter leaves the page blank.
void TypePage::OnNavigatedTo(platform::NavigationEventArgs& e)
{
    Editor->setFocus(Qt::OtherFocusReason);
    if (!e.Parameter.isValid())
        return;
    if (e.Parameter.metaType() == QMetaType::fromType<textimport::ImportedWordDocument>()) {
        const auto document = e.Parameter.value<textimport::ImportedWordDocument>();
        // The source is kept apart from the document's file: documentFile() stays empty, while
        // documentPath() now answers with the source's path, which is why the change is announced
        // here.
        state_->setImportedFrom(document.sourcePath);
        Q_EMIT documentPathChanged();
        // The document's line breaks are its own, not a file's line separators: they are saved
        // as line ends.
        connect(Editor, &platform::RichEditBox::plainTextLoaded, this, &TypePage::textLoaded, Qt::UniqueConnection);
        // textInEditor, which does this for plain texts, is not used for an import, so the clean
        // text needs a connection of its own.
        connect(Editor, &platform::RichEditBox::plainTextLoaded, state_, &DocumentState::rememberCleanText, Qt::UniqueConnection);
        Editor->loadFormattedText(document.text);
        return;
    }
    if (e.Parameter.metaType() == QMetaType::fromType<RecoveredDocument>()) {
        showRecovered(e.Parameter.value<RecoveredDocument>());
        return;
    }
    if (e.Parameter.metaType() == QMetaType::fromType<textimport::TextFile>()) {
        const auto file = e.Parameter.value<textimport::TextFile>();
        // A text handed over without the file's identity takes the file as it is now.
        state_->setFileIdentity(file.identity.exists ? file.identity : platform::FileIdentity::current(file.path, {}));
        state_->setFile(file.path, lineEndOf(file.text));
        state_->setEncoding(file.encoding);
        // Both are told: the state keeps that the file is read-only, and the editor refuses
        // typing.
        state_->setReadOnly(file.readOnly);
        Editor->setReadOnly(file.readOnly);
        connect(Editor, &platform::RichEditBox::plainTextLoaded, this, &TypePage::textInEditor, Qt::UniqueConnection);
        loadMayHoldLineSeparators_ = file.mayHoldLineSeparators;
        Editor->loadPlainText(file.text);
        return;
    }
    if (e.Parameter.metaType() != QMetaType::fromType<QString>()) {
        // A wrong type is a mistake in the calling code; it is reported by name and the page stays
        // usable.
        platform::ErrorReporter::report(QCoreApplication::translate("TypePage", "The editor was opened with a value of type %1 where it takes a text; it starts empty")
                                            .arg(QLatin1String(e.Parameter.metaType().name())));
        return;
    }
    connect(Editor, &platform::RichEditBox::plainTextLoaded, this, &TypePage::textInEditor, Qt::UniqueConnection);
    // A bare text comes without word of whether it holds U+2028, so textInEditor has to look
    // through it.
    loadMayHoldLineSeparators_ = true;
    Editor->loadPlainText(e.Parameter.toString());
}

// Builds the text from the snapshot's runs, settles whether the document may keep its file, and
// starts the load; what needs the text in place (marks, cursor, modified state, message) waits in
// a handler for the load's end.
void TypePage::showRecovered(const RecoveredDocument& recovered)
{
    const platform::Snapshot& snapshot = recovered.snapshot;
    platform::FormattedText text;
    QList<int> fileSeparators;
    // Where the current run begins. The runs follow one another without gaps: lengths 5 and 3
    // cover the characters 0 to 4 and 5 to 7. Together they must not be longer than the text.
    qsizetype at = 0;
    for (const platform::SnapshotRun& run : snapshot.runs) {
        platform::CharacterFormat format;
        format.bold = run.flags & platform::SnapshotRun::Bold;
        format.italic = run.flags & platform::SnapshotRun::Italic;
        format.strikethrough = run.flags & platform::SnapshotRun::Strikethrough;
        format.underline = underlineTypeOfStyle(run.underline);
        const QStringView piece = QStringView(snapshot.text).sliced(at, run.length);
        // The format built here has no field for this mark, so the places are collected and marked
        // again after the load. Only the U+2028 in the run count, not other characters that share
        // its format.
        if (run.flags & platform::SnapshotRun::FileLineSeparator) {
            for (qsizetype i = 0; i < piece.size(); ++i) {
                if (piece.at(i) == QChar::LineSeparator)
                    fileSeparators.append(int(at + i));
            }
        }
        text.append(piece, format);
        at += run.length;
    }
    const QString taken = QLocale().toString(QDateTime::fromMSecsSinceEpoch(snapshot.takenMs), QLocale::ShortFormat);
    // The document goes back to its file only if it had one, the file is unchanged since the
    // snapshot, and no save was broken off. Otherwise it becomes a separate document under a name
    // of its own.
    const bool ownFile = !snapshot.file.isEmpty() && !recovered.fileChangedSince && !recovered.left.interruptedSave;
    if (ownFile) {
        state_->setFileIdentity(snapshot.loaded);
        state_->setFile(snapshot.file, lineEndNamed(snapshot.lineEnd));
    } else if (!snapshot.file.isEmpty()) {
        // Never written over the file it came from: the file holds something else by now.
        const QString name = QFileInfo(snapshot.file).fileName();
        state_->setNameWithoutFile(recovered.left.interruptedSave ? QCoreApplication::translate("TypePage", "%1 (before an unfinished save)").arg(name)
                                                                  : QCoreApplication::translate("TypePage", "%1 (recovered)").arg(name));
        // Leaves documentPath() empty, so the page does not pass for the file it was recovered
        // from.
        state_->setImportedFrom(QString());
        // Called by hand because the document has no file whose name could lead here; the old name
        // still tells the kind and the language.
        applyDocumentKind(snapshot.file);
    }
    // A name that is not known leaves the state's encoding as it is.
    if (const auto encoding = platform::TextEncoding::fromName(snapshot.encoding.toLatin1(), snapshot.byteOrderMark))
        state_->setEncoding(*encoding);
    const qsizetype cursor = snapshot.cursor;
    // Tried in this order: its own file, a broken-off save, no file at all, and last a file that
    // has changed since. An interrupted save is told first even when the file has changed as well.
    const QString message = ownFile ? QCoreApplication::translate("TypePage", "Recovered the unsaved changes of %1, as they were at %2").arg(state_->displayName(), taken)
        : recovered.left.interruptedSave
        ? QCoreApplication::translate("TypePage", "Recovered the text %1 held before a save that did not finish; it is a separate document").arg(QFileInfo(snapshot.file).fileName())
        : snapshot.file.isEmpty()
        ? QCoreApplication::translate("TypePage", "Recovered an unsaved document, as it was at %1").arg(taken)
        : QCoreApplication::translate("TypePage", "Recovered %1 as a separate document: the file has changed on disk since %2").arg(QFileInfo(snapshot.file).fileName(), taken);
    // The handler must run for this load alone, so it has to know its own connection. The shared
    // pointer is captured while still empty and filled when connect returns, before the load
    // starts.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(Editor, &platform::RichEditBox::plainTextLoaded, this, [this, connection, fileSeparators, cursor, message, recovered] {
        // A later load in this page, such as a reopening in another encoding, must not mark these
        // places or show this message again.
        disconnect(*connection);
        QTextDocument* document = Editor->document();
        markFileLineSeparatorsAt(*document, fileSeparators);
        QTextCursor at(document);
        // A snapshot's cursor may lie outside the text. characterCount() includes the final
        // separator, so a text of 10 characters has a count of 11 and 10 as its last position.
        at.setPosition(int(std::clamp<qsizetype>(cursor, 0, document->characterCount() - 1)));
        Editor->setTextCursor(at);
        // What was recovered has not been saved, so it counts as changed. For the same reason
        // rememberCleanText is not called on this path.
        document->setModified(true);
        statusLine_->showMessage(message, 0);
        recovery_->replaceOnceWritten(recovered.left);
        // Sent from here because textInEditor, which sends it for plain texts, is not connected
        // for a recovered one.
        Q_EMIT textLoaded();
    });
    Editor->loadFormattedText(text);
}

void TypePage::textInEditor()
{
    // Reading the whole document back for its U+2028 held up the window for a large file; a
    // text that had none needs no reading.
    if (loadMayHoldLineSeparators_)
        markFileLineSeparators(*Editor->document());
    // Comes after the marking, so the separators' marks are part of the clean text and not a
    // change to it.
    state_->rememberCleanText();
    // The indentation is the text's own now that it is there.
    indentKeys_->setFileName(state_->file());
    // A file its name does not place may still say on its first line what it is written in.
    if (!colouring_->language() && !documentFile().isEmpty())
        chooseLanguage(documentFile());
    // Sent last, when the clean text, the indentation and the request for a language are settled.
    Q_EMIT textLoaded();
}

void TypePage::keepFileMarkOutOfTyping(const QTextCharFormat& format)
{
    // Typing right after a line separator of the file takes its format; a line break typed there
    // is the user's and must become a line end.
    if (!isFileLineSeparatorFormat(format) || Editor->textCursor().hasSelection())
        return;
    // Takes off the mark alone, so bold or italic goes on into the typing. Setting the format can
    // bring this method up again, but without the mark it returns at the first test.
    QTextCharFormat typing = format;
    clearFileLineSeparatorMark(typing);
    Editor->setCurrentCharFormat(typing);
}

QString TypePage::documentFile() const
{
    return state_->file();
}

QString TypePage::documentTitle() const
{
    return state_->title();
}

bool TypePage::isDocumentModified() const
{
    return state_->isModified();
}

QCoro::Task<bool> TypePage::ConfirmLeaveAsync()
{
    return closeQuestion_->askAsync();
}

QString TypePage::documentPath() const
{
    // A file wins over the import's source: once an imported document is saved, its path is that
    // of the new file.
    return state_->file().isEmpty() ? state_->importedFrom() : state_->file();
}

bool TypePage::isBlank() const
{
    // An empty document alone is not enough: while a load runs the text may not have arrived yet,
    // and a text typed and deleted again can still count as changed.
    return state_->file().isEmpty() && state_->importedFrom().isEmpty() && !state_->isModified()
        && !Editor->isLoadingPlainText() && Editor->document()->isEmpty();
}

QCoro::Task<bool> TypePage::saveDocument()
{
    return saver_->save();
}

bool TypePage::isSaving() const
{
    return saver_->isSaving();
}

// The four format handlers work alike: the selection's format is read, switched and written back
// through the same object, so the change reaches the selection at once.
void TypePage::Bold_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    format->Bold(platform::switchedEffect(format->Bold()));
}

void TypePage::Italic_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    format->Italic(platform::switchedEffect(format->Italic()));
}

void TypePage::Underline_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    // Underline has several types instead of on and off, hence a switch of its own.
    format->Underline(platform::switchedUnderline(format->Underline()));
}

void TypePage::Strikethrough_Click(QObject*, platform::RoutedEventArgs&)
{
    const auto format = Editor->Document()->Selection()->CharacterFormat();
    format->Strikethrough(platform::switchedEffect(format->Strikethrough()));
}

platform::FireAndForget TypePage::BackButton_Tapped(QObject*, platform::TappedRoutedEventArgs)
{
    // The page can be gone by the time the user answers.
    const QPointer<TypePage> page(this);

    // Asked on each tap, whether or not the text has changed.
    platform::ContentDialog dialog;
    dialog.Title(QCoreApplication::translate("TypePage", "Warning"));
    dialog.Content(QCoreApplication::translate("TypePage", "Modifications will not be saved."));
    dialog.PrimaryButtonText(QCoreApplication::translate("TypePage", "Continue"));
    dialog.SecondaryButtonText(QCoreApplication::translate("TypePage", "Cancel"));
    // Enter on the warning must never throw the text away.
    dialog.DefaultButton(platform::ContentDialogButton::None);

    const platform::ContentDialogResult result = co_await dialog.ShowAsync();
    if (!page || result != platform::ContentDialogResult::Primary)
        co_return;
    // Before leaving, since the page may not outlive Navigate; nothing of it is used afterwards.
    // Without this the text just given up would be offered for recovery.
    page->recovery_->discard();
    if (platform::Frame* frame = page->Frame())
        frame->Navigate(&PageTypes::MainOrv1Menu);
}

platform::FileSavePicker TypePage::savePicker()
{
    // Made for an empty path, so no present file is passed on to the picker.
    return DocumentSaver::savePickerFor(QString());
}

platform::FireAndForget TypePage::DiskImage_Tapped(QObject*, platform::TappedRoutedEventArgs)
{
    // The page can be left while the dialog is open; the write then goes on without it.
    co_await saver_->saveAs();
}

platform::FireAndForget TypePage::saveInPlace()
{
    co_await saver_->save();
}

platform::FireAndForget TypePage::printDocument()
{
    // Nothing of the page is used after the wait, so it needs no guard against the page being left
    // meanwhile.
    co_await PrintCommands::printAsync(Editor, state_->displayName());
}

platform::FireAndForget TypePage::exportPdf()
{
    const QPointer<TypePage> page(this);
    // An imported document proposes its source's path, a new one an empty path. It is worked out
    // before the wait, while the page is certainly there.
    const QString proposed = !state_->file().isEmpty() ? state_->file() : state_->importedFrom();
    const QString written = co_await PrintCommands::exportPdfAsync(Editor, proposed, state_->displayName());
    // The export can end after the page has been left, and an empty path means there is no file to
    // tell of.
    if (page && !written.isEmpty())
        page->statusLine_->showMessage(QCoreApplication::translate("TypePage", "Exported to %1").arg(DocumentState::shownPath(written)));
}

} // namespace Orvel_2_5
