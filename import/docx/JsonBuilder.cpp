// SPDX-License-Identifier: GPL-3.0-or-later
#include "JsonBuilder.h"

#include "UnicodeFilter.h"

namespace orvel::docx::detail {

namespace {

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

JsonBuilder::JsonBuilder(std::string& out, const StyleSheet* styles, ListNumbering* numbering,
                         PartReferences* references)
    : out_(out), styles_(styles), numbering_(numbering), references_(references)
{
}

unsigned JsonBuilder::interests() const
{
    return RunProperties | ParagraphProperties |
           (references_ != nullptr && references_->headers ? Sections : 0u);
}

void JsonBuilder::appendEscaped(std::string& out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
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
    if (!first_.back())
        out_ += ',';
    first_.back() = false;
}

void JsonBuilder::close(const char* closing)
{
    if (first_.size() > 1)
        first_.pop_back();
    else
        return; // an end without its start: nothing was opened here
    out_ += closing;
}

void JsonBuilder::tableStart()
{
    item();
    out_ += "{\"type\":\"table\",\"rows\":[";
    first_.push_back(true);
}

void JsonBuilder::rowStart()
{
    item();
    out_ += "{\"cells\":[";
    first_.push_back(true);
}

void JsonBuilder::cellStart()
{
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
    if (!runs_.empty() && runs_.back().paragraphDepth == paragraphs_.size()) {
        settings = runs_.back().own;
        if (runs_.back().hasStyle)
            runStyle = runs_.back().style.c_str();
    }
    if (styles_ != nullptr) {
        settings.fillFrom(styles_->characterStyle(runStyle));
        settings.fillFrom(styles_->paragraphStyle(paragraphs_.empty() ? nullptr : paragraphs_.back().info.styleId()));
        settings.fillFrom(styles_->defaults());
    }
    format_ = settings.format();
    formatKnown_ = true;
    return format_;
}

void JsonBuilder::text(const char* utf8, std::size_t size)
{
    if (paragraphs_.empty() || size == 0)
        return;
    const RunFormat format = currentFormat();
    Paragraph& paragraph = paragraphs_.back();
    if (paragraph.runs.empty() || !(paragraph.runs.back().format == format))
        paragraph.runs.push_back({paragraph.text.size(), format});
    paragraph.text.append(utf8, size);
}

void JsonBuilder::paragraphStart()
{
    paragraphs_.emplace_back();
    formatKnown_ = false;
}

void JsonBuilder::writeParagraph(Paragraph& paragraph)
{
    // Each run cleaned on its own, so that the runs still cover the text exactly.
    std::string text;
    std::vector<std::pair<std::string_view, RunFormat>> runs;
    text.reserve(paragraph.text.size());
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
        const std::size_t begin = paragraph.runs[i].begin;
        const std::size_t end = i + 1 < paragraph.runs.size() ? paragraph.runs[i + 1].begin : paragraph.text.size();
        const std::size_t kept = cleanUtf8InPlace(paragraph.text.data() + begin, end - begin);
        spans.emplace_back(text.size(), kept);
        text.append(paragraph.text.data() + begin, kept);
    }
    item();
    out_ += "{\"type\":\"paragraph\",\"style\":";
    const char* id = paragraph.info.styleId();
    const std::string* name = nullptr;
    if (styles_ != nullptr && !styles_->paragraphSettings(id).name.empty())
        name = &styles_->paragraphSettings(id).name;
    if (name != nullptr)
        appendString(out_, *name);
    else if (id != nullptr)
        appendString(out_, id);
    else
        out_ += "null";
    out_ += ",\"heading\":";
    out_ += std::to_string(paragraph.info.headingLevel(styles_));
    out_ += ",\"list\":";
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
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].second == 0)
            continue;
        const RunFormat& f = paragraph.runs[i].format;
        if (!firstRun)
            out_ += ',';
        firstRun = false;
        out_ += "{\"text\":";
        appendString(out_, std::string_view(text).substr(spans[i].first, spans[i].second));
        out_ += f.bold ? ",\"bold\":true" : ",\"bold\":false";
        out_ += f.italic ? ",\"italic\":true" : ",\"italic\":false";
        out_ += ",\"underline\":\"";
        out_ += underlineName(f.underline);
        out_ += f.strikethrough ? "\",\"strikethrough\":true}" : "\",\"strikethrough\":false}";
    }
    out_ += "]}";
}

void JsonBuilder::paragraphEnd()
{
    if (paragraphs_.empty())
        return;
    Paragraph paragraph = std::move(paragraphs_.back());
    paragraphs_.pop_back();
    writeParagraph(paragraph);
    formatKnown_ = false;
}

void JsonBuilder::runStart()
{
    runs_.push_back({paragraphs_.size(), {}, {}, false});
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
        run.hasStyle = value != nullptr;
        run.style = value != nullptr ? value : "";
    } else {
        run.own.read(name, value);
    }
    formatKnown_ = false;
}

void JsonBuilder::paragraphStyle(const char* id)
{
    if (!paragraphs_.empty())
        paragraphs_.back().info.readStyle(id);
    formatKnown_ = false;
}

void JsonBuilder::paragraphProperty(std::string_view name, std::string_view value)
{
    if (!paragraphs_.empty())
        paragraphs_.back().info.read(name, value);
}

void JsonBuilder::reference(std::string_view kind, std::string_view id)
{
    if (references_ == nullptr)
        return;
    const std::string mark = references_->mark(kind, id);
    text(mark.data(), mark.size());
}

void JsonBuilder::sectionPart(std::string_view kind, std::string_view, std::string_view id)
{
    if (references_ != nullptr)
        references_->sectionPart(kind, id);
}

} // namespace orvel::docx::detail
