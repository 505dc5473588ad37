// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/docx/MarkupHandler.h"

#include <string>
#include <string_view>

namespace orvel::docx::oracle {

// Writes the events a parser hands over as one string, so that two parsers can be compared:
// adjacent character data is joined, whatever pieces it came in, and so are adjacent CDATA
// sections (a parser may hand one section over in several blocks).
class MarkupTrace : public detail::MarkupHandler {
public:
    void start(std::string_view uri, std::string_view name, const detail::MarkupAttribute* attributes,
               std::size_t count) override;
    void end() override;
    void characters(std::string_view text) override;
    void cdata(std::string_view text) override;
    void boundary() override;

    // The events so far, one line each (S start, E end, T text, C CDATA, B a comment or processing
    // instruction), fields split by \x01.
    std::string take();

private:
    void flush();

    std::string trace_;
    std::string text_;
    char kind_ = 0; // 'T' or 'C' while character data is being joined
};

} // namespace orvel::docx::oracle
