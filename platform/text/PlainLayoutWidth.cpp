// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/PlainLayoutWidth.h"

#include <QMetaObject>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The layout's width and the paragraphs' layout objects are Qt's own: the width has no public
// setter but the one that lays out every paragraph again, and a paragraph's public reader makes
// a layout object when there is none. Both are reached here, and only here, through Qt's
// private headers; Qt 6.4's layout of them is what this is compiled against, which the package's
// dependency on that exact Qt states.
#include <private/qabstracttextdocumentlayout_p.h>
#include <private/qtextdocument_p.h>

#include <algorithm>

namespace platform {

namespace {

// The fields of Qt's QPlainTextDocumentLayoutPrivate, which Qt declares inside its own source
// file only, in their order there (Qt 6.4). They are read and written through this copy after
// fieldsOf has checked, against what the layout tells through its own functions, that the copy
// lies where Qt's fields do.
struct PlainLayoutFields : QAbstractTextDocumentLayoutPrivate {
    qreal width;
    qreal maximumWidth;
    int maximumWidthBlockNumber;
    int blockCount;
    void* mainViewPrivate;
    bool blockUpdate;
    bool blockDocumentSizeChanged;
    int cursorWidth;
    int textLayoutFlags;
};

// QPlainTextDocumentLayout::textWidth and setTextWidth are private to Qt's plain text editor.
// Pointers to them are taken where access is not checked: the explicit instantiation of a
// template ([temp.spec.general]), which hands them out through friend functions.
using TextWidth = qreal (QPlainTextDocumentLayout::*)() const;
using SetTextWidth = void (QPlainTextDocumentLayout::*)(qreal);
TextWidth textWidthOf();
SetTextWidth setTextWidthOf();

template <TextWidth reader, SetTextWidth writer>
struct TextWidthAccess {
    friend TextWidth textWidthOf() { return reader; }
    friend SetTextWidth setTextWidthOf() { return writer; }
};

template struct TextWidthAccess<&QPlainTextDocumentLayout::textWidth, &QPlainTextDocumentLayout::setTextWidth>;

// Qt's fields of layout, or null when they are not where PlainLayoutFields says: every field
// that Qt also tells of must agree, on both sides of the one it does not (the longest line's).
// While the document tells of a change the layout has not heard of yet, the paragraph counts
// need not agree.
PlainLayoutFields* fieldsOf(QPlainTextDocumentLayout& layout, bool changeComing = false)
{
    auto* fields = static_cast<PlainLayoutFields*>(static_cast<QAbstractTextDocumentLayoutPrivate*>(QObjectPrivate::get(&layout)));
    const QTextDocument* document = layout.document();
    if (!document || fields->document != document || fields->width != (layout.*textWidthOf())()
        || fields->maximumWidth != layout.documentSize().width() || (!changeComing && fields->blockCount != document->blockCount())
        || fields->cursorWidth != layout.cursorWidth())
        return nullptr;
    return fields;
}

} // namespace

void PlainLayoutWidth::set(QPlainTextDocumentLayout& layout, qreal width)
{
    PlainLayoutFields* const fields = fieldsOf(layout);
    if (!fields) {
        // Not the Qt this was built for: its own way, which costs what it costs.
        (layout.*setTextWidthOf())(width);
        return;
    }
    // What Qt's setter stores. The longest line's paragraph is forgotten: once that paragraph was
    // laid out narrower than the width, Qt would look for the new longest line by giving every
    // paragraph a layout object. Past the last paragraph, the number stays past it through every
    // edit, and a wider line laid out later is taken as the longest as ever.
    fields->width = width;
    fields->maximumWidth = width;
    fields->maximumWidthBlockNumber = fields->blockCount;
    QTextDocument* const document = layout.document();
    const QTextDocumentPrivate* text = QTextDocumentPrivate::get(document);
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        if (QTextLayout* const lines = text->blockMap().fragment(uint(block.fragmentIndex()))->layout)
            lines->clearLayout();
        // Each change of a line count walks the paragraph tree: only those that differ change,
        // which a paragraph never laid out does not.
        const int count = block.isVisible() ? 1 : 0;
        if (block.lineCount() != count)
            block.setLineCount(count);
    }
    layout.requestUpdate();
}

void PlainLayoutWidth::withoutWholeRelayout(QPlainTextDocumentLayout& layout, qreal width, const std::function<void()>& change)
{
    PlainLayoutFields* const fields = fieldsOf(layout);
    if (!fields) {
        change();
        return;
    }
    set(layout, width);
    // The editor lays out again only for the layout's main view, or for a view wider than the
    // layout: for the time of change, another view (an address no editor has) is the main one.
    static const char otherView = 0;
    void* const mainView = fields->mainViewPrivate;
    fields->mainViewPrivate = const_cast<char*>(&otherView);
    change();
    fields->mainViewPrivate = mainView;
}

void PlainLayoutWidth::changeComing(QPlainTextDocumentLayout& layout, int position, int charsRemoved, int charsAdded)
{
    PlainLayoutFields* const fields = fieldsOf(layout, true);
    if (!fields)
        return;
    // The paragraphs of the change as Qt's layout will take them: numbered as they are now, and as
    // they were before (which the layout's own numbers still are).
    QTextDocument* const document = layout.document();
    const int added = document->blockCount() - fields->blockCount;
    const int start = document->findBlock(position).blockNumber();
    const int end = document->findBlock(std::max(0, position + charsAdded - 1)).blockNumber();
    const int longest = fields->maximumWidthBlockNumber;
    // Characters added make no line narrower.
    if (start < 0 || longest < start || longest > end - added || (charsRemoved == 0 && added == 0))
        return;
    // Qt's layout would look for the new longest line once the changed paragraph is laid out
    // narrower, giving every paragraph a layout object to measure its lines: the widest of the
    // other paragraphs laid out is the same, measured as Qt measures it, and the changed ones are
    // measured as they are laid out.
    const QTextDocumentPrivate* text = QTextDocumentPrivate::get(document);
    qreal widest = 0;
    int widestNumber = -1;
    int number = 0;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next(), ++number) {
        const QTextLayout* const lines = text->blockMap().fragment(uint(block.fragmentIndex()))->layout;
        if (!lines || lines->lineCount() == 0 || (number >= start && number <= end))
            continue;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const qreal width = lines->lineAt(i).naturalTextWidth() + 8;
            if (width > widest) {
                widest = width;
                widestNumber = number;
            }
        }
    }
    fields->maximumWidth = widest;
    // Past the last paragraph when there is none; the layout moves the number with the change.
    fields->maximumWidthBlockNumber = widestNumber < 0 ? fields->blockCount : widestNumber > end ? widestNumber - added : widestNumber;
    // The layout tells of a new size only when the changed paragraph holds the longest line: the
    // views hear of it once the change is in.
    QMetaObject::invokeMethod(
        &layout, [&layout] { Q_EMIT layout.documentSizeChanged(layout.documentSize()); }, Qt::QueuedConnection);
}

bool PlainLayoutWidth::hasLayout(const QTextBlock& block)
{
    const QTextDocument* document = block.document();
    if (!block.isValid() || !document)
        return false;
    return QTextDocumentPrivate::get(document)->blockMap().fragment(uint(block.fragmentIndex()))->layout != nullptr;
}

} // namespace platform
