// SPDX-License-Identifier: GPL-3.0-or-later
#include "MarkupTrace.h"

namespace orvel::docx::oracle {

void MarkupTrace::flush()
{
    if (text_.empty())
        return;
    trace_ += 'T';
    trace_ += text_;
    trace_ += '\x02';
    text_.clear();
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
    text_ += text;
}

std::string MarkupTrace::take()
{
    flush();
    return std::move(trace_);
}

} // namespace orvel::docx::oracle
