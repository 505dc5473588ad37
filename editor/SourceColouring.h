// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "highlight/Highlight.h"

#include <QObject>
#include <QTextCharFormat>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QAbstractScrollArea;
class QTextBlock;
class QTextDocument;

namespace Orvel_2_5 {

// Colours a document's source code in its layout alone: each paragraph's layout gets the styles of
// its spans as additional formats, so the document's own character formats (what is saved,
// copied, read by the format buttons) never change, and a user's bold shows over a coloured word.
// Every paragraph keeps the state its line ends in (an index in its user state, no allocation);
// an edit works out its own paragraphs at once and the following ones while their end state
// changes, up to a small bound, and the rest of the text (all of it after a language is set) in
// slices from the first paragraph that needs it, with a turn of the event loop between slices.
// Only the paragraphs the view shows (setView) get their formats, so a large text keeps no layout
// for paragraphs nobody looked at; without a view every paragraph gets them.
class SourceColouring : public QObject {
    Q_OBJECT
public:
    // Colours document (which must outlive this object, or take it down with it) once a language is
    // set. A document reports its edits only once it has a layout, as it has in an editor.
    explicit SourceColouring(QTextDocument& document, QObject* parent = nullptr);
    // Leaves the colours where they are; a document that outlives this object keeps them.
    ~SourceColouring() override;

    // Colours the text as language, each style index with its format (an empty format leaves the
    // style uncoloured); a null language takes all colour away.
    void setLanguage(std::shared_ptr<const highlight::Language> language, std::vector<QTextCharFormat> formats);
    // Names the paragraphs a view shows, first and last block number; their colours come first,
    // and only they (and those shown before) get formats. Call viewChanged when they change.
    void setView(std::function<std::pair<int, int>()> shownBlocks);
    // The first and last block numbers view shows of document, found from the scroll position in
    // a few steps whatever the document's size (asking the layout for the position of a point
    // walks every paragraph of a rich layout).
    static std::pair<int, int> shownBlocks(const QAbstractScrollArea& view, const QTextDocument& document);
    // The view scrolled or changed its size: what it shows now gets its colours.
    void viewChanged();
    // The language the text is coloured as, or null.
    const std::shared_ptr<const highlight::Language>& language() const { return language_; }
    // Whether every paragraph has its colours (always, without a language).
    bool isColoured() const;
    // Colours what is left at once (for tests and benchmarks; the editor never waits for it).
    void finish();

Q_SIGNALS:
    // Every paragraph has its colours, after a language was set or a change spread.
    void coloured();

private:
    struct DirtyRange;

    void contentsChange(int position, int charsRemoved, int charsAdded);
    void colourSlice();
    bool work(QTextBlock& block, bool paint, DirtyRange& dirty);
    void paint(QTextBlock& block, const std::vector<highlight::Span>& spans, DirtyRange& dirty);
    void paintShown();
    highlight::State startStateOf(const QTextBlock& block) const;
    int intern(const highlight::State& state);
    std::pair<int, int> shown() const;
    void clearColours();

    QTextDocument& document_;
    std::shared_ptr<const highlight::Language> language_;
    std::vector<QTextCharFormat> formats_;
    // End states the paragraphs refer to by index; most documents need a handful.
    std::vector<highlight::State> states_;
    // Every paragraph before this one has its colours from the right state.
    int frontier_ = 0;
    int blockCount_ = 0;
    QTimer slice_;
    std::vector<highlight::Span> spans_;
    std::function<std::pair<int, int>()> shownBlocks_;
};

} // namespace Orvel_2_5
