// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkupTrace.h"

namespace orvel::docx::oracle {

// Turns parser events into records ending in \x02, holding character data back in text_ with its
// type in kind_. An event of another type calls flush() first, so joined text lands ahead of what
// followed it.
void MarkupTrace::flush()
{
    if (kind_ == 0)
        return;
    trace_ += kind_;
    trace_ += text_;
    trace_ += '\x02';
    text_.clear();
    kind_ = 0;
}

void MarkupTrace::start(std::string_view uri, std::string_view name,
                        const detail::MarkupAttribute* attributes, std::size_t count)
{
    flush();
    trace_ += 'S';
    trace_ += uri;
    trace_ += '\x01';
    trace_ += name;
    for (std::size_t i = 0; i < count; ++i) {
        trace_ += '\x01';
        trace_ += attributes[i].uri;
        trace_ += '\x01';
        trace_ += attributes[i].name;
        trace_ += '=';
        trace_ += attributes[i].value;
    }
    trace_ += '\x02';
}

void MarkupTrace::end()
{
    flush();
    trace_ += "E\x02";
}

void MarkupTrace::characters(std::string_view text)
{
    // Returns before touching kind_, so an empty piece neither splits a run of CDATA nor leaves a
    // record.
    if (text.empty())
        return;
    if (kind_ != 'T')
        flush();
    kind_ = 'T';
    text_ += text;
}

void MarkupTrace::cdata(std::string_view text)
{
    // Empty blocks count here: an empty CDATA section still yields a "C" record.
    if (kind_ != 'C')
        flush();
    kind_ = 'C';
    text_ += text;
}

void MarkupTrace::boundary()
{
    flush();
    trace_ += "B\x02";
}

std::string MarkupTrace::take()
{
    // Text still held back would otherwise be missing from the result.
    flush();
    return std::move(trace_);
}

} // namespace orvel::docx::oracle
