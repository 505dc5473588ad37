// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ParagraphInfo.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::docx::detail {

// Lays the readable form out in lines for a builder (Out): a paragraph is a line, its list label
// (indented two spaces a level) before its text; a table row is a line of its cells separated by
// TAB, a cell spanning several grid columns followed by empty ones, the paragraphs, breaks and
// tabs in a cell joined by a space and a nested table flattened into its cell; a row with no text
// is an empty line; a paragraph whose mark the view of tracked changes leaves out runs on into the
// next one's line. Out writes with put(utf8) and ends a line with endLine(); the builder calls
// content() before each piece of its own text. Counters advance in document order, so a builder
// never numbers a paragraph twice.
template <typename Out> class LineShaper {
public:
    LineShaper(Out& out, const StyleSheet* styles, ListNumbering* numbering)
        : out_(out), styles_(styles), numbering_(numbering != nullptr && !numbering->empty() ? numbering : nullptr)
    {
    }

    // Before the builder writes text: whatever is owed before it.
    void content()
    {
        if (owed_)
            settle();
    }
    // A tab of a run: its character, or in a table a space.
    void tab()
    {
        content();
        out_.put(tables_ > 0 ? std::string_view(" ") : std::string_view("\t"));
    }
    // A break of a run: its line feed, or in a table a space before what follows.
    void lineBreak()
    {
        content();
        if (tables_ > 0)
            joinNext();
        else
            out_.put("\n");
    }
    void paragraphStart()
    {
        ++depth_;
        const bool continued = continues_;
        continues_ = false;
        if (numbering_ == nullptr)
            return;
        // A paragraph inside another (a text box's) comes after the outer one's label.
        if (!paragraphs_.empty() && !paragraphs_.back().labelled)
            content();
        paragraphs_.emplace_back();
        // The rest of a paragraph whose mark is left out shows no label of its own.
        paragraphs_.back().labelled = continued;
        owed_ = true;
    }
    void paragraphStyle(const char* id)
    {
        if (!paragraphs_.empty())
            paragraphs_.back().readStyle(id);
    }
    void paragraphProperty(std::string_view name, std::string_view value)
    {
        if (name == "merged")
            mergedDepth_ = depth_;
        else if (!paragraphs_.empty())
            paragraphs_.back().read(name, value);
    }
    void paragraphEnd()
    {
        // An empty list paragraph still shows its number.
        if (!paragraphs_.empty() && !paragraphs_.back().labelled)
            content();
        if (!paragraphs_.empty())
            paragraphs_.pop_back();
        const bool merged = mergedDepth_ == depth_ && depth_ > 0;
        if (depth_ > 0)
            --depth_;
        if (merged) {
            mergedDepth_ = 0;
            continues_ = true;
            return;
        }
        if (tables_ > 0)
            joinNext();
        else
            out_.endLine();
    }
    void tableStart()
    {
        if (tables_ > 0)
            joinNext();
        ++tables_;
    }
    void tableEnd()
    {
        if (tables_ > 0)
            --tables_;
        if (tables_ > 0)
            joinNext();
    }
    void rowStart()
    {
        if (tables_ > 1) {
            joinNext();
            return;
        }
        rowHasText_ = false;
        firstCell_ = true;
        tabsOwed_ = 0;
    }
    void rowRemoved()
    {
        if (tables_ == 1)
            rowRemoved_ = true;
    }
    void rowEnd()
    {
        if (tables_ > 1) {
            joinNext();
            return;
        }
        if (rowRemoved_) {
            rowRemoved_ = false;
            tabsOwed_ = 0;
            return;
        }
        if (rowHasText_)
            writeTabs();
        tabsOwed_ = 0;
        spaceOwed_ = false;
        out_.endLine();
    }
    void cellStart()
    {
        if (tables_ > 1) {
            joinNext();
            return;
        }
        if (!firstCell_)
            owe(1);
        firstCell_ = false;
        // The cell's first text marks the cell and the row as holding some.
        owed_ = true;
        cellHasText_ = false;
        spaceOwed_ = false;
        span_ = 1;
    }
    void cellProperty(std::string_view name, std::string_view value)
    {
        if (tables_ != 1 || name != "gridSpan")
            return;
        std::size_t span = 0;
        for (const char c : value) {
            if (c < '0' || c > '9' || span > 1000)
                return;
            span = span * 10 + std::size_t(c - '0');
        }
        // Bounded: Word's grid has at most 63 columns.
        if (span >= 1 && span <= 64)
            span_ = span;
    }
    void cellEnd()
    {
        if (tables_ > 1) {
            joinNext();
            return;
        }
        owe(span_ - 1);
        span_ = 1;
    }

private:
    void owe(std::size_t tabs)
    {
        tabsOwed_ += tabs;
        owed_ = owed_ || tabs > 0;
    }
    void joinNext()
    {
        if (cellHasText_) {
            spaceOwed_ = true;
            owed_ = true;
        }
    }
    void writeTabs()
    {
        for (; tabsOwed_ > 0; --tabsOwed_)
            out_.put("\t");
    }
    void settle()
    {
        owed_ = false;
        if (tables_ > 0) {
            writeTabs();
            rowHasText_ = true;
            if (spaceOwed_)
                out_.put(" ");
            spaceOwed_ = false;
            cellHasText_ = true;
        }
        if (!paragraphs_.empty() && !paragraphs_.back().labelled) {
            ParagraphInfo& paragraph = paragraphs_.back();
            paragraph.labelled = true;
            if (const auto label = paragraph.nextLabel(styles_, numbering_)) {
                if (tables_ == 0)
                    for (int i = 0; i < label->level; ++i)
                        out_.put("  ");
                out_.put(label->text);
                if (label->suffix != 0)
                    out_.put(label->suffix == '\t' && tables_ == 0 ? "\t" : " ");
            }
        }
    }

    Out& out_;
    const StyleSheet* styles_;
    ListNumbering* numbering_;
    std::vector<ParagraphInfo> paragraphs_;
    std::size_t tables_ = 0;
    std::size_t depth_ = 0;       // open paragraphs
    std::size_t mergedDepth_ = 0; // the open paragraph whose mark is left out, by depth; 0: none
    bool continues_ = false;      // the next paragraph goes on with the last one's line
    bool owed_ = false;      // something below waits for the next text
    bool spaceOwed_ = false; // in a cell: a space before the next text
    std::size_t tabsOwed_ = 0;
    bool rowHasText_ = false;
    bool rowRemoved_ = false;
    bool cellHasText_ = false;
    bool firstCell_ = true;
    std::size_t span_ = 1;
};

} // namespace orvel::docx::detail
