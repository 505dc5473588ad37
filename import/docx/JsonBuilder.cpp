// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonBuilder.h"

#include "TextOutput.h"
#include "UnicodeFilter.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace orvel::docx::detail {

namespace {

// The switch has no default case, so a value outside the listed enumerators falls out of it and is
// written as "single".
const char* underlineName(Underline underline)
{
    switch (underline) {
    case Underline::None:
        return "none";
    case Underline::Single:
        return "single";
    case Underline::Dash:
        return "dash";
    case Underline::Dotted:
        return "dotted";
    case Underline::DashDot:
        return "dashDot";
    case Underline::DashDotDot:
        return "dashDotDot";
    case Underline::Wave:
        return "wave";
    }
    return "single";
}

} // namespace

// The style for text without a character style is looked up once here, because currentFormat()
// needs it for every run that names none. It stays null without a style sheet, and currentFormat()
// uses it only behind the same null check.
JsonBuilder::JsonBuilder(std::string& out, const StyleSheet* styles, ListNumbering* numbering,
                         PartReferences* references, TextWriter* writer)
    : out_(out), writer_(writer), styles_(styles), numbering_(numbering), references_(references),
      defaultCharacter_(styles != nullptr ? &styles->characterStyle(nullptr) : nullptr)
{
}

unsigned JsonBuilder::interests() const
{
    // Sections are asked for only when the references collect headers, since sectionPart() does
    // nothing but pass them on.
    return RunProperties | ParagraphProperties |
           (references_ != nullptr && references_->headers ? Sections : 0u);
}

void JsonBuilder::appendEscaped(std::string& out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    // Which bytes need an escape: the C0 controls, quote and backslash.
    static constexpr auto special = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 0x20; ++c)
            table[std::size_t(c)] = true;
        table['"'] = table['\\'] = true;
        return table;
    }();
    // Everything before plain is already in out; the bytes from plain to i need no escape and are
    // copied in one piece when an escape or the end is reached.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Eight bytes at a time while none of them can need an escape (most text).
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highs = 0x8080808080808080u;
        while (i + 8 <= text.size()) {
            // memcpy reads the eight bytes whatever their alignment.
            std::uint64_t x;
            std::memcpy(&x, text.data() + i, 8);
            const std::uint64_t quote = x ^ (ones * '"');
            const std::uint64_t backslash = x ^ (ones * '\\');
            // The high bit of a byte comes out set when the byte is below 0x20 or equals the quote
            // or backslash, whose XOR gives zero. For a line feed, 0x0A - 0x20 leaves 0xEA and the
            // bit is set; for 'a', 0x61 - 0x20 leaves 0x41 and it is not. A borrow from a lower
            // byte can flag a harmless neighbour, which costs only the exact table check below.
            const std::uint64_t maybe = ((x - ones * 0x20) & ~x) | ((quote - ones) & ~quote) |
                                        ((backslash - ones) & ~backslash);
            if ((maybe & highs) != 0)
                break;
            i += 8;
        }
        if (i >= text.size())
            break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (!special[c])
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += "\\u00";
            // Two hex digits suffice, as only values below 0x20 come here: 0x1F ends as 001f after
            // the backslash and u.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

void JsonBuilder::appendString(std::string& out, std::string_view text)
{
    out += '"';
    appendEscaped(out, text);
    out += '"';
}

void JsonBuilder::item()
{
    // The comma is decided by the flag of the innermost open array and not by looking at out_,
    // which spill() may just have emptied.
    if (!first_.back())
        out_ += ',';
    first_.back() = false;
}

void JsonBuilder::close(const char* closing)
{
    // The bottom entry stands for the array the caller brackets, so it is never popped and item()
    // can rely on first_.back().
    if (first_.size() > 1)
        first_.pop_back();
    else
        return; // an end without its start: nothing was opened here
    out_ += closing;
    spill();
}

void JsonBuilder::spill()
{
    // What out holds is final: nothing written is ever looked at or changed again.
    if (writer_ != nullptr && out_.size() >= outputChunk) {
        handOn(*writer_, out_);
        out_.clear();
    }
}

void JsonBuilder::flushCarried()
{
    if (!carried_)
        return;
    // Cleared before writing, so that the paragraph goes out once. It still lies at
    // paragraphs_[open_], just past the open ones, because closing a paragraph lowers open_
    // without shrinking the vector.
    carried_ = false;
    writeParagraph(paragraphs_[open_]);
}

void JsonBuilder::tableStart()
{
    // The held paragraph comes before the table in the document, so it must be written first. The
    // pending row is opened next, because a row of the new table would take over rowPending_.
    flushCarried();
    openRow();
    item();
    out_ += "{\"type\":\"table\",\"rows\":[";
    first_.push_back(true);
}

void JsonBuilder::rowStart()
{
    flushCarried();
    // Written with its first cell, so that a row the view leaves out leaves nothing.
    rowPending_ = true;
    rowRemoved_ = false;
}

void JsonBuilder::openRow()
{
    if (!rowPending_)
        return;
    rowPending_ = false;
    item();
    out_ += "{\"cells\":[";
    first_.push_back(true);
}

void JsonBuilder::rowEnd()
{
    flushCarried();
    // Still pending means that nothing of the row was written: a removed row then vanishes, while
    // any other is written with an empty cells array. Once something has been written, the row has
    // to be closed whether or not it was marked removed.
    if (rowPending_) {
        const bool removed = rowRemoved_;
        rowRemoved_ = false;
        if (removed) {
            rowPending_ = false;
            return;
        }
        openRow();
    }
    close("]}");
}

void JsonBuilder::cellStart()
{
    flushCarried();
    openRow();
    item();
    out_ += "{\"paragraphs\":[";
    first_.push_back(true);
}

RunFormat JsonBuilder::currentFormat()
{
    if (formatKnown_)
        return format_;
    FormatSettings settings;
    const char* runStyle = nullptr;
    // A run counts only for the paragraph it began in. Text of a paragraph nested inside the run,
    // at a greater depth, does not take the run's format.
    if (!runs_.empty() && runs_.back().paragraphDepth == open_) {
        settings = runs_.back().own;
        if (runs_.back().hasStyle)
            runStyle = runs_.back().style.c_str();
    }
    if (styles_ != nullptr) {
        // The order sets the precedence, each step filling in what is still unsettled: the run's
        // own settings, its character style, the paragraph's style, then the document defaults.
        settings.fillFrom(runStyle == nullptr ? *defaultCharacter_ : styles_->characterStyle(runStyle));
        if (open_ > 0) {
            Paragraph& p = paragraphs_[open_ - 1];
            if (p.styleFormat == nullptr)
                p.styleFormat = &styles_->paragraphStyle(p.info.styleId());
            settings.fillFrom(*p.styleFormat);
        } else {
            settings.fillFrom(styles_->paragraphStyle(nullptr));
        }
        settings.fillFrom(styles_->defaults());
    }
    format_ = settings.format();
    formatKnown_ = true;
    return format_;
}

void JsonBuilder::text(const char* utf8, std::size_t size)
{
    if (open_ == 0 || size == 0)
        return;
    // The format is settled per piece of text, but a new run begins only where it differs from the
    // last one. Neighbouring runs of the same format therefore become one in the output.
    const RunFormat format = currentFormat();
    Paragraph& paragraph = paragraphs_[open_ - 1];
    if (paragraph.runs.empty() || !(paragraph.runs.back().format == format))
        paragraph.runs.push_back({paragraph.text.size(), format});
    paragraph.text.append(utf8, size);
}

void JsonBuilder::paragraphStart()
{
    openRow();
    // A paragraph whose mark was left out goes on here, under this one's properties.
    if (carried_) {
        carried_ = false;
        // Only the properties start afresh; text and runs stay, so the new text is appended to the
        // carried text and both are written as one paragraph, with one label.
        Paragraph& p = paragraphs_[open_++];
        p.info = {};
        p.styleFormat = nullptr;
        formatKnown_ = false;
        return;
    }
    // Paragraphs are kept for the next ones, so that their buffers are allocated once.
    if (open_ == paragraphs_.size())
        paragraphs_.emplace_back();
    Paragraph& p = paragraphs_[open_++];
    p.info = {};
    p.text.clear();
    p.runs.clear();
    p.styleFormat = nullptr;
    formatKnown_ = false;
}

void JsonBuilder::writeParagraph(Paragraph& paragraph)
{
    // Each run cleaned on its own, in place, so that the runs still cover the text exactly.
    std::string& text = paragraph.text;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
        // The next run's begin is still the old offset here, since only runs up to i have been
        // rewritten. If runs begin at 0 and 5 and cleaning shortens the first to 3 bytes, the
        // second moves down to 3. kept never passes begin, so no unread text is overwritten.
        const std::size_t begin = paragraph.runs[i].begin;
        const std::size_t end = i + 1 < paragraph.runs.size() ? paragraph.runs[i + 1].begin : text.size();
        const std::size_t length = cleanUtf8InPlace(text.data() + begin, end - begin);
        std::memmove(text.data() + kept, text.data() + begin, length);
        paragraph.runs[i].begin = kept;
        kept += length;
    }
    text.resize(kept);
    item();
    out_ += "{\"type\":\"paragraph\",\"style\":";
    const char* id = paragraph.info.styleId();
    const std::string* name = nullptr;
    // The style's name is preferred; the bare id stands in when there is no style sheet or the
    // name is empty, and null when there is no id either.
    if (styles_ != nullptr && !paragraph.info.settings(*styles_).name.empty())
        name = &paragraph.info.settings(*styles_).name;
    if (name != nullptr)
        appendString(out_, *name);
    else if (id != nullptr)
        appendString(out_, id);
    else
        out_ += "null";
    out_ += ",\"heading\":";
    out_ += std::to_string(paragraph.info.headingLevel(styles_));
    out_ += ",\"list\":";
    // Asking for the label advances the list's counters, so it must happen exactly once for each
    // paragraph written.
    if (const auto label = paragraph.info.nextLabel(styles_, numbering_)) {
        out_ += "{\"label\":";
        appendString(out_, label->text);
        out_ += ",\"level\":";
        out_ += std::to_string(label->level);
        out_ += '}';
    } else {
        out_ += "null";
    }
    out_ += ",\"text\":";
    appendString(out_, text);
    out_ += ",\"runs\":[";
    bool firstRun = true;
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
        const std::size_t begin = paragraph.runs[i].begin;
        const std::size_t length = (i + 1 < paragraph.runs.size() ? paragraph.runs[i + 1].begin : text.size()) - begin;
        // Cleaning can leave a run with no text; it is skipped, and firstRun keeps the commas
        // right.
        if (length == 0)
            continue;
        const RunFormat& f = paragraph.runs[i].format;
        if (!firstRun)
            out_ += ',';
        firstRun = false;
        out_ += "{\"text\":";
        appendString(out_, std::string_view(text).substr(begin, length));
        out_ += f.bold ? ",\"bold\":true" : ",\"bold\":false";
        out_ += f.italic ? ",\"italic\":true" : ",\"italic\":false";
        out_ += ",\"underline\":\"";
        out_ += underlineName(f.underline);
        out_ += f.strikethrough ? "\",\"strikethrough\":true}" : "\",\"strikethrough\":false}";
    }
    out_ += "]}";
    spill();
}

void JsonBuilder::paragraphEnd()
{
    if (open_ == 0)
        return;
    // A nested paragraph may still be held at paragraphs_[open_]. It has to go out before open_
    // drops, or the index would point at the paragraph now closing.
    flushCarried();
    Paragraph& paragraph = paragraphs_[--open_];
    if (paragraph.info.merged) {
        carried_ = true;
        formatKnown_ = false;
        return;
    }
    writeParagraph(paragraph);
    formatKnown_ = false;
}

void JsonBuilder::runStart()
{
    // The current depth is stored with the run for the comparison in currentFormat().
    runs_.push_back({open_, {}, {}, false});
    formatKnown_ = false;
}

void JsonBuilder::runEnd()
{
    if (!runs_.empty())
        runs_.pop_back();
    formatKnown_ = false;
}

void JsonBuilder::runProperty(std::string_view name, const char* value)
{
    if (runs_.empty())
        return;
    OpenRun& run = runs_.back();
    if (name == "rStyle") {
        // A null value takes the style away again, so the run falls back to the default character
        // style.
        run.hasStyle = value != nullptr;
        run.style = value != nullptr ? value : "";
    } else {
        run.own.read(name, value);
    }
    formatKnown_ = false;
}

void JsonBuilder::paragraphStyle(const char* id)
{
    if (open_ > 0) {
        paragraphs_[open_ - 1].info.readStyle(id);
        // The cached formats belong to the former style and are looked up again at the next text.
        paragraphs_[open_ - 1].styleFormat = nullptr;
    }
    formatKnown_ = false;
}

void JsonBuilder::paragraphProperty(std::string_view name, std::string_view value)
{
    if (open_ > 0)
        paragraphs_[open_ - 1].info.read(name, value);
}

void JsonBuilder::reference(std::string_view kind, std::string_view id)
{
    if (references_ == nullptr)
        return;
    const std::string mark = references_->mark(kind, id);
    // The mark goes in as ordinary text, so it takes the current run's format, is cleaned and
    // escaped with the paragraph, and is dropped when no paragraph is open.
    text(mark.data(), mark.size());
}

void JsonBuilder::sectionPart(std::string_view kind, std::string_view, std::string_view id)
{
    if (references_ != nullptr)
        references_->sectionPart(kind, id);
}

} // namespace orvel::docx::detail
