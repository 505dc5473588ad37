#include "RichEditBox.h"

#include "ErrorReporter.h"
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

const QLatin1String markdownType("text/markdown");
const QLatin1String qtRichTextType("application/x-qrichtext");

// The character format with nothing in it that would make the characters an object.
QTextCharFormat textFormatOf(QTextCharFormat format)
{
    format.clearProperty(QTextFormat::ObjectIndex);
    format.clearProperty(QTextFormat::ObjectType);
    return format;
}

// Whether block is inside a table or another frame of its own.
bool inFrame(const QTextBlock& block)
{
    return block.isValid() && QTextCursor(block).currentFrame() != block.document()->rootFrame();
}

// What the editor keeps of pasted rich text: the characters and their character formats, one
// paragraph per block, with images and other objects dropped and tables, lists and frames
// flattened into plain paragraphs. A saved file holds only characters, so nothing that pasting
// brings in may look like more than that.
QTextDocumentFragment textAndCharacterFormats(const QTextDocumentFragment& pasted)
{
    QTextDocument source;
    QTextCursor(&source).insertFragment(pasted);

    QTextDocument kept;
    QTextCursor out(&kept);
    bool first = true;
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        // A table or other frame is set off by empty paragraphs that nobody wrote; once it is
        // flattened they would only be blank lines.
        if (block.length() == 1 && !inFrame(block) && (inFrame(block.previous()) || inFrame(block.next())))
            continue;
        if (!first)
            out.insertBlock(QTextBlockFormat(), textFormatOf(block.charFormat()));
        first = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject)
                continue;
            QString text = fragment.text();
            text.remove(QChar::ObjectReplacementCharacter);
            if (!text.isEmpty())
                out.insertText(text, textFormatOf(format));
        }
    }
    QTextCursor all(&kept);
    all.select(QTextCursor::Document);
    return all.selection();
}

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
    , m_document(std::make_unique<TextDocument>(this))
{
    setAcceptRichText(true);
    setAutoFormatting(QTextEdit::AutoNone);
    setTabChangesFocus(false);
}

RichEditBox::~RichEditBox()
{
    // The loader restores the pointer; it must go while the editor is still whole.
    m_loader.reset();
}

TextDocument* RichEditBox::Document() const
{
    return m_document.get();
}

void RichEditBox::loadPlainText(const QString& text)
{
    if (m_loader)
        m_loader->abandon();
    m_loader.reset();
    clear();
    m_loader = std::make_unique<PlainTextLoader>(this, text);
    connect(m_loader.get(), &PlainTextLoader::finished, this, &RichEditBox::loaderFinished);
}

bool RichEditBox::isLoadingPlainText() const
{
    return m_loader && !m_loader->isFinished();
}

void RichEditBox::finishLoadingPlainText()
{
    if (isLoadingPlainText())
        m_loader->finish();
}

void RichEditBox::loaderFinished()
{
    // The loader is inside its own signal here; it goes once control is back in the event loop.
    if (m_loader)
        m_loader.release()->deleteLater();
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
    if (!source)
        return false;
    if (source->hasFormat(markdownType) || source->hasFormat(qtRichTextType) || source->hasHtml())
        return true;
    return source->hasText() && !source->text().isEmpty();
}

void RichEditBox::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    // The same order of preference as the editor's own: markdown only when the source puts it
    // first, then Qt's own rich text, a web page, and plain text.
    QTextDocumentFragment fragment;
    const QStringList formats = source->formats();
    if (!formats.isEmpty() && formats.constFirst() == markdownType) {
        fragment = textAndCharacterFormats(QTextDocumentFragment::fromMarkdown(QString::fromUtf8(source->data(markdownType))));
    } else if (source->hasFormat(qtRichTextType)) {
        fragment = textAndCharacterFormats(QTextDocumentFragment::fromHtml(
            QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") + QString::fromUtf8(source->data(qtRichTextType)), document()));
    } else if (source->hasHtml()) {
        fragment = textAndCharacterFormats(QTextDocumentFragment::fromHtml(source->html(), document()));
    } else if (source->hasText()) {
        fragment = QTextDocumentFragment::fromPlainText(source->text());
    } else {
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertFragment(fragment);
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
