// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvel::docx::detail {

class PackageArchive;

// The relationships of one part (its _rels/NAME.rels): which parts it refers to, by id and by
// type, with each target made a full entry name of the package. External targets are left out.
class Relationships {
public:
    // The relationships of the part partName ("word/document.xml", or "" for the package itself).
    // Empty when there is no relationships part; throws Failure when it is damaged or not
    // well-formed.
    static Relationships ofPart(const PackageArchive& package, std::string_view partName);
    // The relationships held in the UTF-8 markup, targets taken relative to the folder of
    // partName; false when the markup is not usable.
    bool read(std::string_view utf8, std::string_view partName);

    // The entry name the relationship of that id targets, or empty.
    std::string target(std::string_view id) const;
    // The entry name of the first relationship whose type ends in "/" + kind (the transitional and
    // strict forms of a type differ only before that), or empty.
    std::string targetOfType(std::string_view kind) const;

    // The entry name of the relationships part of partName.
    static std::string partOf(std::string_view partName);
    // target resolved against the folder of partName as a package entry name, or empty when it
    // leaves the package.
    static std::string resolve(std::string_view partName, std::string_view target);

private:
    struct Relationship {
        std::string id;
        std::string type;
        std::string target;
    };
    std::vector<Relationship> relationships_;
};

} // namespace orvel::docx::detail
