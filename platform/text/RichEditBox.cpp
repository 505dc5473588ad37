// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/RichEditBox.h"

#include "platform/text/CharFormatChange.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/text/PastedText.h"
#include "platform/text/PlainTextLoader.h"
#include "platform/text/TextCharacterFormat.h"
#include "platform/text/TextDocument.h"
#include "platform/text/TextRange.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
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
// A text of more lines than this is taller than any view.
constexpr int manyLines = 10000;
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
    : QTextEdit(parent)
    , document_(std::make_unique<TextDocument>(this))
{
    setAcceptRichText(true);
    setAutoFormatting(QTextEdit::AutoNone);
    setTabChangesFocus(false);
    connect(document(), &QTextDocument::contentsChange, this, &RichEditBox::keepLongParagraphsShaped);
    connect(document(), &QTextDocument::contentsChanged, this, &RichEditBox::updateVerticalScrollBarPolicy);
    // The text control inside the editor blinks the cursor from its own timer.
    for (QObject* child : children()) {
        if (child->inherits("QWidgetTextControl")) {
            textControl_ = child;
            child->installEventFilter(this);
            break;
        }
    }
}

RichEditBox::~RichEditBox()
{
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

void RichEditBox::loadPlainText(const QString& text)
{
    startLoad([&] { return std::make_unique<PlainTextLoader>(this, text); });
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
    clear();
    // Made only now: the loader takes the editor's state as it is after the clear.
    startSlicedEdit(makeLoader());
}

bool RichEditBox::isLoadingPlainText() const
{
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
    // Laid out up to the cursor by now, so showing it costs little.
    if (paste)
        ensureCursorVisible();
    if (load)
        Q_EMIT plainTextLoaded();
}

void RichEditBox::slicedEditFailed(const QString& message)
{
    if (edit_)
        edit_.release()->deleteLater();
    ErrorReporter::report(message);
}

bool RichEditBox::eventFilter(QObject* watched, QEvent* event)
{
    // Each blink of the cursor asks where its paragraph is, and the document answers by laying
    // out everything up to it at once if its background layout has not got there: after a
    // relayout of a large text (a resize, a scroll bar coming or going) with the cursor near its
    // end, a freeze of seconds. The cursor rests until its paragraph is laid out again.
    if (watched == textControl_ && event->type() == QEvent::Timer && !cursorIsLaidOut())
        return true;
    return QTextEdit::eventFilter(watched, event);
}

bool RichEditBox::cursorIsLaidOut() const
{
    // A document whose page size is null is not laid out at all and answers at once.
    if (document()->pageSize().isNull())
        return true;
    const QTextBlock block = textCursor().block();
    return !block.isValid() || !block.layout() || block.layout()->lineCount() > 0;
}

void RichEditBox::keepLongParagraphsShaped(int position, int, int charsAdded)
{
    // A paragraph's layout throws its shaped text away once laid out, so every paint that touches
    // the paragraph (each blink of the cursor) analyses and shapes all of it again: over half a
    // second for a line of 10 MB, twice a second. Long paragraphs keep it instead.
    const QTextDocument* text = document();
    const QTextBlock last = text->findBlock(position + charsAdded);
    for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() > longParagraphLength && block.layout())
            block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}

void RichEditBox::suspendLayout()
{
    // A document whose page size is null (0 by 0, not merely invalid) is not laid out: changes
    // only mark blocks for layout.
    if (document()->pageSize().isNull())
        return;
    // A text that is not laid out reports no size, so the view would drop its scroll bars; the
    // view, wider then, would lay the whole text out again at once (a fraction of a second for
    // 100 MB) and undo the suspension. The bars stay as they are until the layout resumes.
    if (!heldScrollBars_) {
        heldScrollBars_.emplace(horizontalScrollBarPolicy(), verticalScrollBarPolicy());
        setHorizontalScrollBarPolicy(horizontalScrollBar()->isVisibleTo(this) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(verticalScrollBar()->isVisibleTo(this) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    }
    document()->setPageSize(QSizeF(0, 0));
}

void RichEditBox::resumeLayout()
{
    // Before the layout, so that it is done once, for the width the view keeps.
    if (keepsVerticalScrollBar())
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Setting the wrap width, even to what it is, has the editor set the page size again, lay
    // out as far as the view shows and leave the rest to its background layout.
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
    // Given back once the view is laid out again, so that it has its size to go by.
    if (heldScrollBars_) {
        const auto [horizontal, vertical] = *heldScrollBars_;
        heldScrollBars_.reset();
        setHorizontalScrollBarPolicy(horizontal);
        setVerticalScrollBarPolicy(keepsVerticalScrollBar() ? Qt::ScrollBarAlwaysOn : vertical);
    }
}

bool RichEditBox::keepsVerticalScrollBar() const
{
    // A bar that comes or goes makes the view narrower or wider, and a wrapped text is then laid
    // out again from its start; with the cursor far down a long text that is a stall of seconds
    // before the cursor can be drawn. The background layout of a long text reports its height
    // only as it goes, and at its end a height that can make the bar go for a moment. So a text
    // taller than any view keeps its bar: a long wrapped text, or one of many lines.
    const QTextDocument* text = document();
    return text->characterCount() > largeTextLength && (lineWrapMode() != NoWrap || text->blockCount() > manyLines);
}

void RichEditBox::updateVerticalScrollBarPolicy()
{
    // While the layout is suspended the bars are held, and resumeLayout decides.
    if (heldScrollBars_)
        return;
    const Qt::ScrollBarPolicy wanted = keepsVerticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    if (verticalScrollBarPolicy() != wanted)
        setVerticalScrollBarPolicy(wanted);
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
    QTextEdit::dragEnterEvent(event);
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
    return QTextEdit::event(event);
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
    QTextEdit::keyPressEvent(event);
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
