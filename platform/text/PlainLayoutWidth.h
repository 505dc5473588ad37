// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

class QPlainTextDocumentLayout;
class QTextBlock;

namespace platform {

// The width of a plain text editor's layout, changed at the cost of what has been laid out.
// Qt's own change of it gives every paragraph of the document a layout object of its own (some
// 330 bytes each) and walks the paragraph tree once per paragraph: seconds and several times the
// text's memory for a large file. Here only the paragraphs that have a layout lose their lines;
// the others keep none and are laid out when shown, as after a load.
class PlainLayoutWidth {
public:
    // Gives layout the width width and clears the lines of every paragraph laid out before, each
    // counting one line again (none when hidden), as Qt's own width change leaves them; a
    // paragraph without a layout object gets none, and none gets one later for the layout to
    // find its longest line. The views are asked to repaint.
    static void set(QPlainTextDocumentLayout& layout, qreal width);
    // Runs change, a call of Qt's plain text editor that would lay every paragraph out again for
    // the view's width (a switch of its wrap mode), with the layout given width by set first and
    // the editor's laying out again skipped; all else change does as it would.
    static void withoutWholeRelayout(QPlainTextDocumentLayout& layout, qreal width, const std::function<void()>& change);
    // To be called as the document tells of a change (QTextDocument::contentsChange), before its
    // layout hears of it. A change of the paragraph holding the longest line has Qt's layout look
    // for the new longest line through a layout object for every paragraph, once that paragraph
    // is laid out narrower; it is found here among the paragraphs laid out instead, with the same
    // result, and the views hear of the document's new size once the change is in.
    static void changeComing(QPlainTextDocumentLayout& layout, int position, int charsRemoved, int charsAdded);
    // True when block has a layout object, without making one (QTextBlock::layout() makes one).
    static bool hasLayout(const QTextBlock& block);
};

} // namespace platform
