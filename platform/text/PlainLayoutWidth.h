// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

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
    // True when block has a layout object, without making one (QTextBlock::layout() makes one).
    static bool hasLayout(const QTextBlock& block);
};

} // namespace platform
