// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/RichEditBox.h"

#include "platform/text/CharFormatChange.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/text/PastedText.h"
#include "platform/text/PlainLayoutWidth.h"
#include "platform/text/PlainTextLoader.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextRange.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include <malloc.h>

namespace platform {

namespace {

// Pasted plain text longer than this goes in slices.
constexpr qsizetype slicedPasteLength = 256 * 1024;
// A page that held more characters than this gives their memory back to the system when it goes.
constexpr int largeTextLength = 1 << 20;
// Paragraphs longer than this keep their shaped text between paints (see keepLongParagraphsShaped).
constexpr int longParagraphLength = 64 * 1024;

bool isFormatKey(const QKeyEvent* event)
{
    // Looking the standard keys up costs more than a key press may: plain typing is let through
    // before that.
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    return event->matches(QKeySequence::Bold) || event->matches(QKeySequence::Italic)
        || event->matches(QKeySequence::Underline);
}

// Ctrl+Y redoes as well as the desktop's own redo key, as many editors let it.
bool isExtraRedoKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Y && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

} // namespace

RichEditBox::RichEditBox(QWidget* parent)
    : QPlainTextEdit(parent)
    , document_(std::make_unique<TextDocument>(this))
{
    setTabChangesFocus(false);
    // Heard before the layout hears of the change: see PlainLayoutWidth::changeComing.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int charsRemoved, int charsAdded) {
        if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout()))
            PlainLayoutWidth::changeComing(*layout, position, charsRemoved, charsAdded);
    });
    // The text control inside the editor tells when the format of what is typed next changes;
    // the plain text editor does not pass that on. The control's class is Qt's own, so its
    // signal is found by name, and its absence is a fault of the build, not of the user.
    for (QObject* child : children()) {
        const QMetaObject* meta = child->metaObject();
        const int signal = meta->indexOfSignal("currentCharFormatChanged(QTextCharFormat)");
        if (!child->inherits("QWidgetTextControl") || signal < 0)
            continue;
        const QMetaMethod from = meta->method(signal);
        const QMetaMethod to = QMetaMethod::fromSignal(&RichEditBox::currentCharFormatChanged);
        connect(child, from, this, to);
        break;
    }
}

RichEditBox::~RichEditBox()
{
    if (held_)
        Q_EMIT heldTextGoing();
    // The sliced edit restores the pointer; it must go while the editor is still whole.
    edit_.reset();
    // The allocator keeps what a large text freed, hundreds of megabytes for a large file,
    // unless asked to give it back; that is done once the document itself is gone.
    if (document()->characterCount() > largeTextLength)
        QTimer::singleShot(0, QCoreApplication::instance(), [] { ::malloc_trim(0); });
}

TextDocument* RichEditBox::Document() const
{
    return document_.get();
}

void RichEditBox::loadPlainText(QString text)
{
    startLoad([&] { return std::make_unique<PlainTextLoader>(this, std::move(text)); });
}

void RichEditBox::loadFormattedText(const FormattedText& text)
{
    startLoad([&] { return std::make_unique<PlainTextLoader>(this, text); });
}

void RichEditBox::startLoad(const std::function<std::unique_ptr<SlicedEdit>()>& makeLoader)
{
    if (edit_)
        edit_->abandon();
    edit_.reset();
    Q_EMIT loadStarted();
    // The clear is the load's first change: a document whose undo is off takes it for an edit
    // of the user's for a moment, and whatever keeps edits (recovery) must see a load.
    clearingForLoad_ = true;
    clear();
    clearingForLoad_ = false;
    // Made only now: the loader takes the editor's state as it is after the clear.
    startSlicedEdit(makeLoader());
    showBusy(true);
    connect(edit_.get(), &SlicedEdit::advanced, this, [this] { Q_EMIT loadProgressed(loadProgress()); });
}

double RichEditBox::loadProgress() const
{
    return isLoadingPlainText() ? edit_->progress() : 1.0;
}

void RichEditBox::showBusy(bool busy)
{
    // A load runs behind the text already shown, which can be read and scrolled; the pointer
    // over it says that it cannot be changed yet.
    if (busy)
        viewport()->setCursor(Qt::BusyCursor);
    else
        viewport()->setCursor(Qt::IBeamCursor);
}

void RichEditBox::holdText(bool held)
{
    if (held == held_)
        return;
    held_ = held;
    if (held) {
        readOnlyBeforeHold_ = isReadOnly();
        setReadOnly(true);
    } else {
        setReadOnly(readOnlyBeforeHold_);
    }
    showBusy(held || isLoadingPlainText());
}

bool RichEditBox::isLoadingPlainText() const
{
    if (clearingForLoad_)
        return true;
    const auto* loader = qobject_cast<const PlainTextLoader*>(edit_.get());
    return loader && loader->isLoad() && !loader->isFinished();
}

bool RichEditBox::hasPendingEdit() const
{
    return edit_ && !edit_->isFinished();
}

void RichEditBox::finishLoadingPlainText()
{
    if (hasPendingEdit())
        edit_->finish();
}

void RichEditBox::setLeftMargin(int width)
{
    setViewportMargins(width, 0, 0, 0);
}

QTextBlock RichEditBox::firstShownBlock() const
{
    return firstVisibleBlock();
}

QRectF RichEditBox::shownGeometry(const QTextBlock& block) const
{
    return blockBoundingGeometry(block).translated(contentOffset());
}

void RichEditBox::mergeCharFormatInSlices(int start, int end, const QTextCharFormat& change)
{
    startSlicedEdit(std::make_unique<CharFormatChange>(this, start, end, change));
}

void RichEditBox::startSlicedEdit(std::unique_ptr<SlicedEdit> edit)
{
    finishLoadingPlainText();
    if (edit_)
        edit_.release()->deleteLater();
    edit_ = std::move(edit);
    connect(edit_.get(), &SlicedEdit::finished, this, &RichEditBox::slicedEditFinished);
    connect(edit_.get(), &SlicedEdit::failed, this, &RichEditBox::slicedEditFailed);
}

void RichEditBox::slicedEditFinished()
{
    const auto* loader = qobject_cast<const PlainTextLoader*>(edit_.get());
    const bool load = loader && loader->isLoad();
    const bool paste = loader && !loader->isLoad();
    // The edit is inside its own signal here; it goes once control is back in the event loop.
    if (edit_)
        edit_.release()->deleteLater();
    if (paste)
        ensureCursorVisible();
    if (load) {
        showBusy(false);
        Q_EMIT loadEnded();
        Q_EMIT plainTextLoaded();
    }
}

void RichEditBox::slicedEditFailed(const QString& message)
{
    showBusy(false);
    if (const auto* loader = qobject_cast<const PlainTextLoader*>(edit_.get()); loader && loader->isLoad())
        Q_EMIT loadEnded();
    if (edit_)
        edit_.release()->deleteLater();
    ErrorReporter::report(message);
}

void RichEditBox::paintEvent(QPaintEvent* event)
{
    keepLongParagraphsShaped();
    QPlainTextEdit::paintEvent(event);
}

void RichEditBox::keepLongParagraphsShaped()
{
    // A paragraph's layout throws its shaped text away once laid out, so every paint that touches
    // the paragraph (each blink of the cursor) analyses and shapes all of it again: over half a
    // second for a line of 10 MB, twice a second. Long paragraphs about to be painted keep it
    // instead, told so before they are laid out.
    const qreal bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (block.length() > longParagraphLength && !block.layout()->cacheEnabled())
            block.layout()->setCacheEnabled(true);
        if (blockBoundingGeometry(block).translated(offset).bottom() >= bottom)
            break;
    }
}

void RichEditBox::setLineWrapMode(LineWrapMode mode)
{
    if (mode == lineWrapMode())
        return;
    // The plain text editor's own switch lays every paragraph out again, as a new width does.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    if (!layout) {
        QPlainTextEdit::setLineWrapMode(mode);
        return;
    }
    PlainLayoutWidth::withoutWholeRelayout(*layout, viewport()->width(), [&] { QPlainTextEdit::setLineWrapMode(mode); });
}

void RichEditBox::resizeEvent(QResizeEvent* event)
{
    const QSize size = event->size();
    const QSize old = event->oldSize();
    if (old.width() == size.width()) {
        QPlainTextEdit::resizeEvent(event);
        return;
    }
    // The plain text editor gives every paragraph a layout object and lays it out again when the
    // view's width changes, which costs time and memory in proportion to the whole text. Here the
    // new width clears only what has been laid out (see PlainLayoutWidth), and the rest is laid
    // out when shown. Unwrapped lines do not depend on the width: once shown, the width stays.
    // Each document has one editor, so this one's width is the layout's.
    if (lineWrapMode() != NoWrap || old.width() < 0) {
        if (auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout()))
            PlainLayoutWidth::set(*layout, viewport()->width());
    }
    // The rest of the plain text editor's resize: the scroll bars follow the new lines.
    QResizeEvent heightOnly(size, QSize(size.width(), old.height()));
    QPlainTextEdit::resizeEvent(&heightOnly);
}

bool RichEditBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && canPasteFrom(*source);
}

void RichEditBox::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QList<QUrl> urls = data && data->hasUrls() ? data->urls() : QList<QUrl>();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); })) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dragEnterEvent(event);
}

void RichEditBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    // A large plain text goes in slices, the window answering meanwhile.
    if (isPlainTextPaste(*source)) {
        if (QString text = source->text(); text.size() > slicedPasteLength) {
            startSlicedEdit(std::make_unique<PlainTextLoader>(this, textCursor(), std::move(text)));
            return;
        }
    }
    const std::optional<QTextDocumentFragment> fragment = pastedText(*source, document());
    if (!fragment)
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertFragment(*fragment);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool RichEditBox::event(QEvent* event)
{
    // Claim the format keys before any shortcut of the window can take them.
    if (event->type() == QEvent::ShortcutOverride && !isReadOnly()
        && (isFormatKey(static_cast<QKeyEvent*>(event)) || isExtraRedoKey(static_cast<QKeyEvent*>(event)))) {
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void RichEditBox::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && switchFormatFor(event)) {
        event->accept();
        return;
    }
    if (!isReadOnly() && isExtraRedoKey(event)) {
        redo();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool RichEditBox::switchFormatFor(QKeyEvent* event)
{
    if (!isFormatKey(event))
        return false;
    dispatch([&] {
        const auto format = Document()->Selection()->CharacterFormat();
        if (event->matches(QKeySequence::Bold))
            format->Bold(switchedEffect(format->Bold()));
        else if (event->matches(QKeySequence::Italic))
            format->Italic(switchedEffect(format->Italic()));
        else
            format->Underline(switchedUnderline(format->Underline()));
    });
    return true;
}

} // namespace platform
