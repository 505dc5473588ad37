// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace orvel::docx::detail {

// One attribute of a start tag: its namespace name (empty without one), local name and value,
// views valid only during the call that hands them over.
struct MarkupAttribute {
    std::string_view uri;
    std::string_view name;
    std::string_view value;
};

// Receives the elements and character data of a part in document order, whichever parser reads it.
class MarkupHandler {
public:
    virtual ~MarkupHandler() = default;

    // An element opens, with its namespace name and local name; attributes holds count entries.
    virtual void start(std::string_view uri, std::string_view name,
                       const MarkupAttribute* attributes, std::size_t count) = 0;
    // The innermost open element closes.
    virtual void end() {}
    // Character data (text or CDATA) of the innermost open element, in pieces of any size.
    virtual void characters(std::string_view) {}
    // The whole character data of one CDATA section, line ends normalised (an empty section
    // too), for a handler that tells sections from text; by default it is character data.
    virtual void cdata(std::string_view text)
    {
        if (!text.empty())
            characters(text);
    }
    // A comment or a processing instruction was read: for a handler that tells text nodes apart,
    // the character data before it and after it are two nodes, not one.
    virtual void boundary() {}

    // The value of the attribute of that local name whose namespace passes inNamespace, or an
    // empty view with a null data().
    template <typename Predicate>
    static std::string_view find(const MarkupAttribute* attributes, std::size_t count,
                                 std::string_view name, Predicate inNamespace)
    {
        for (std::size_t i = 0; i < count; ++i)
            if (attributes[i].name == name && inNamespace(attributes[i].uri))
                return attributes[i].value;
        return {};
    }
};

} // namespace orvel::docx::detail
