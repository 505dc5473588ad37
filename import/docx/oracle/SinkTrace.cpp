// SPDX-License-Identifier: GPL-3.0-or-later
#include "SinkTrace.h"

namespace orvel::docx::oracle {

// Collects sink events as lines of text, with text() only adding to text_ until something else
// happens. Every other event flushes that buffer first, which keeps the lines in event order, and
// then writes its name and values straight to trace_. Empty text leaves no line.
void SinkTrace::flush()
{
    if (text_.empty())
        return;
    trace_ += "text ";
    trace_ += text_;
    trace_ += '\n';
    text_.clear();
}

void SinkTrace::event(std::string_view name)
{
    flush();
    trace_ += name;
    trace_ += '\n';
}

void SinkTrace::value(std::string_view value)
{
    // A view without data means the value is absent, written " (none)"; one that is present but
    // empty gives " []".
    if (value.data() == nullptr) {
        trace_ += " (none)";
        return;
    }
    trace_ += " [";
    constexpr std::string_view escaped = "&#38;";
    // Each '&' written is not scanned again, so only one level is undone: "a&#38;b" becomes "a&b",
    // and "&#38;#38;" becomes "&#38;".
    while (libxml2Values_ && !value.empty()) {
        const std::size_t at = value.find(escaped);
        trace_ += value.substr(0, at);
        if (at == std::string_view::npos) {
            value = {};
            break;
        }
        trace_ += '&';
        value.remove_prefix(at + escaped.size());
    }
    // Adds the value whole when nothing is to be unescaped; after the loop it is empty.
    trace_ += value;
    trace_ += ']';
}

void SinkTrace::text(const char* utf8, std::size_t size)
{
    text_.append(utf8, size);
}

void SinkTrace::cellProperty(std::string_view name, std::string_view v)
{
    flush();
    trace_ += "cellProperty ";
    trace_ += name;
    value(v);
    trace_ += '\n';
}

void SinkTrace::runProperty(std::string_view name, const char* v)
{
    flush();
    trace_ += "runProperty ";
    trace_ += name;
    value(v);
    trace_ += '\n';
}

void SinkTrace::paragraphStyle(const char* v)
{
    flush();
    trace_ += "paragraphStyle";
    value(v);
    trace_ += '\n';
}

void SinkTrace::paragraphProperty(std::string_view name, std::string_view v)
{
    flush();
    trace_ += "paragraphProperty ";
    trace_ += name;
    value(v);
    trace_ += '\n';
}

void SinkTrace::reference(std::string_view kind, std::string_view id)
{
    flush();
    trace_ += "reference ";
    trace_ += kind;
    value(id);
    trace_ += '\n';
}

void SinkTrace::sectionPart(std::string_view kind, std::string_view type, std::string_view id)
{
    flush();
    trace_ += "sectionPart ";
    trace_ += kind;
    // Type and id get a bracket each, so a missing one still shows in its place.
    value(type);
    value(id);
    trace_ += '\n';
}

void SinkTrace::storyStart(std::string_view kind, std::string_view id, std::string_view detail)
{
    flush();
    trace_ += "story ";
    trace_ += kind;
    value(id);
    value(detail);
    trace_ += '\n';
}

const std::string& SinkTrace::trace()
{
    // Ends the current run of text, so text arriving after this call starts a new line even if it
    // adjoined the last.
    flush();
    return trace_;
}

} // namespace orvel::docx::oracle
