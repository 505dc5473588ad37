// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/docx/TextSink.h"

#include <string>
#include <string_view>

namespace orvel::docx::oracle {

// Writes every event a collector hands a sink as one string, so that two readings of a part can be
// compared whatever pieces their text came in: adjacent text is joined, a value is written with
// whether it is there at all.
class SinkTrace : public detail::TextSink {
public:
    // A trace that asks for the given TextSink::Interest bits. With libxml2Values, every "&#38;" in
    // a value is read as the '&' it stands for: libxml2's SAX2 callbacks hand '&' over escaped so.
    explicit SinkTrace(unsigned interests, bool libxml2Values = false)
        : interests_(interests), libxml2Values_(libxml2Values)
    {
    }

    unsigned interests() const override { return interests_; }
    void text(const char* utf8, std::size_t size) override;
    void tab() override { event("tab"); }
    void lineBreak() override { event("br"); }
    void paragraphStart() override { event("p"); }
    void paragraphEnd() override { event("/p"); }
    void runStart() override { event("r"); }
    void runEnd() override { event("/r"); }
    void tableStart() override { event("tbl"); }
    void tableEnd() override { event("/tbl"); }
    void rowStart() override { event("tr"); }
    void rowEnd() override { event("/tr"); }
    void cellStart() override { event("tc"); }
    void cellEnd() override { event("/tc"); }
    void rowRemoved() override { event("trRemoved"); }
    void cellProperty(std::string_view name, std::string_view value) override;
    void runProperty(std::string_view name, const char* value) override;
    void paragraphStyle(const char* value) override;
    void paragraphProperty(std::string_view name, std::string_view value) override;
    void reference(std::string_view kind, std::string_view id) override;
    void sectionPart(std::string_view kind, std::string_view type, std::string_view id) override;
    void storyStart(std::string_view kind, std::string_view id, std::string_view detail) override;
    void storyEnd() override { event("/story"); }

    // The events so far, one a line.
    const std::string& trace();

private:
    void event(std::string_view name);
    void value(std::string_view value);
    void value(const char* value) { value == nullptr ? this->value(std::string_view()) : this->value(std::string_view(value)); }
    void flush();

    unsigned interests_;
    bool libxml2Values_;
    std::string trace_;
    std::string text_;
};

} // namespace orvel::docx::oracle
