#include "RichEditBox.h"

#include "ErrorReporter.h"
#include "PastedText.h"
#include "PlainTextLoader.h"
#include "TextCharacterFormat.h"
#include "TextDocument.h"
#include "TextRange.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace platform {

namespace {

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
}

RichEditBox::~RichEditBox()
{
    // The loader restores the pointer; it must go while the editor is still whole.
    loader_.reset();
}

TextDocument* RichEditBox::Document() const
{
    return document_.get();
}

void RichEditBox::loadPlainText(const QString& text)
{
    if (loader_)
        loader_->abandon();
    loader_.reset();
    clear();
    loader_ = std::make_unique<PlainTextLoader>(this, text);
    connect(loader_.get(), &PlainTextLoader::finished, this, &RichEditBox::loaderFinished);
}

bool RichEditBox::isLoadingPlainText() const
{
    return loader_ && !loader_->isFinished();
}

void RichEditBox::finishLoadingPlainText()
{
    if (isLoadingPlainText())
        loader_->finish();
}

void RichEditBox::loaderFinished()
{
    // The loader is inside its own signal here; it goes once control is back in the event loop.
    if (loader_)
        loader_.release()->deleteLater();
    Q_EMIT plainTextLoaded();
}

void RichEditBox::suspendLayout()
{
    // A document whose page size is null (0 by 0, not merely invalid) is not laid out: changes
    // only mark blocks for layout.
    if (!document()->pageSize().isNull())
        document()->setPageSize(QSizeF(0, 0));
}

void RichEditBox::resumeLayout()
{
    // Setting the wrap width, even to what it is, has the editor set the page size again, lay
    // out as far as the view shows and leave the rest to its background layout.
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
}

bool RichEditBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source && canPasteFrom(*source);
}

void RichEditBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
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
