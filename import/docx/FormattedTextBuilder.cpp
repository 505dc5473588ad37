// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormattedTextBuilder.h"

#include "Transcode.h"
#include "UnicodeFilter.h"

namespace orvel::docx::detail {

// Builds paragraphs of UTF-16 text, each with a list of run lengths and formats. Text collects at
// the end of current_, where runBegin_ marks the start of the run still open and format_ holds its
// format. Events that may change the format only clear formatKnown_; the next append() works it
// out again and closes the open run if it differs. endLine() moves a finished line to done_, and
// take() is called once, after the last event.
RunFormat FormattedTextBuilder::currentFormat()
{
    if (formatKnown_)
        return format_;
    FormatSettings settings;
    const char* runStyle = nullptr;
    // A run counts only in the paragraph it was opened in: a text box's paragraph inside a run
    // starts from its own style.
    if (!runs_.empty() && runs_.back().paragraphDepth == paragraphs_.size()) {
        settings = runs_.back().own;
        if (runs_.back().hasStyle)
            runStyle = runs_.back().style.c_str();
    }
    settings.fillFrom(styles_.characterStyle(runStyle));
    const char* paragraphStyle = paragraphs_.empty() ? nullptr : paragraphs_.back().styleId();
    // The order of these calls is the precedence: the run's own settings, its character style, the
    // paragraph's style, then the defaults.
    settings.fillFrom(styles_.paragraphStyle(paragraphStyle));
    settings.fillFrom(styles_.defaults());
    format_ = settings.format();
    // Headings stand out in bold, whatever their style draws them with.
    if (!paragraphs_.empty() && paragraphs_.back().headingLevel(&styles_) > 0)
        format_.bold = true;
    formatKnown_ = true;
    return format_;
}

// Cleans the text written since runBegin_ and records it as a run in format_.
void FormattedTextBuilder::closeRun()
{
    std::u16string& text = current_.text;
    const std::size_t kept = cleanUnicodeInPlace(text.data() + runBegin_, text.size() - runBegin_);
    text.resize(runBegin_ + kept);
    if (kept > 0) {
        // Equal neighbours are joined: bold text of 3 units, a plain run cleaned down to nothing,
        // then 2 bold units give one run of 5.
        if (!current_.runs.empty() && current_.runs.back().format == format_)
            current_.runs.back().length += kept;
        else
            current_.runs.push_back({kept, format_});
    }
    runBegin_ = text.size();
}

void FormattedTextBuilder::append(const char* utf8, std::size_t size)
{
    const bool known = formatKnown_;
    const RunFormat before = format_;
    const RunFormat now = currentFormat();
    // The pending text was written under the earlier format, which currentFormat() has just
    // overwritten, so it is put back while that run is closed.
    if (!known && !(now == before)) {
        format_ = before;
        closeRun();
        format_ = now;
    }
    appendUtf16(current_.text, utf8, size);
}

void FormattedTextBuilder::text(const char* utf8, std::size_t size)
{
    shaper_.content();
    append(utf8, size);
}

void FormattedTextBuilder::tab() { shaper_.tab(); }

void FormattedTextBuilder::lineBreak() { shaper_.lineBreak(); }

void FormattedTextBuilder::paragraphStart()
{
    shaper_.paragraphStart();
    paragraphs_.emplace_back();
    formatKnown_ = false;
}

void FormattedTextBuilder::endLine()
{
    closeRun();
    done_.push_back(std::move(current_));
    current_ = {};
    // A stale start would lie beyond the new, empty text and make the length in closeRun() wrap
    // around.
    runBegin_ = 0;
}

void FormattedTextBuilder::paragraphEnd()
{
    // The label of an empty list paragraph still takes the paragraph's format.
    shaper_.paragraphEnd();
    if (!paragraphs_.empty())
        paragraphs_.pop_back();
    formatKnown_ = false;
}

void FormattedTextBuilder::runStart()
{
    // The depth recorded here lets currentFormat() tell whether a nested paragraph has been opened
    // since.
    runs_.push_back({paragraphs_.size(), {}, {}, false});
    formatKnown_ = false;
}

void FormattedTextBuilder::runEnd()
{
    if (!runs_.empty())
        runs_.pop_back();
    formatKnown_ = false;
}

void FormattedTextBuilder::runProperty(std::string_view name, const char* value)
{
    // Properties that arrive outside a run have nothing to apply to.
    if (runs_.empty())
        return;
    OpenRun& run = runs_.back();
    if (name == "rStyle") {
        run.hasStyle = value != nullptr;
        run.style = value != nullptr ? value : "";
    } else {
        run.own.read(name, value);
    }
    formatKnown_ = false;
}

void FormattedTextBuilder::paragraphStyle(const char* id)
{
    shaper_.paragraphStyle(id);
    if (paragraphs_.empty() || id == nullptr)
        return;
    paragraphs_.back().readStyle(id);
    formatKnown_ = false;
}

void FormattedTextBuilder::paragraphProperty(std::string_view name, std::string_view value)
{
    shaper_.paragraphProperty(name, value);
    if (paragraphs_.empty())
        return;
    paragraphs_.back().read(name, value);
    formatKnown_ = false;
}

std::vector<FormattedParagraph> FormattedTextBuilder::take()
{
    // Cleaning comes before the emptiness test, as it may remove all that was left; an empty
    // remainder adds no paragraph, while endLine() keeps empty lines.
    closeRun();
    if (!current_.text.empty())
        done_.push_back(std::move(current_));
    current_ = {};
    runBegin_ = 0;
    return std::move(done_);
}

} // namespace orvel::docx::detail
