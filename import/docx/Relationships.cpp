// SPDX-License-Identifier: GPL-3.0-or-later
#include "Relationships.h"

#include "Failure.h"
#include "MarkupHandler.h"
#include "PackageArchive.h"
#include "SmallPartParser.h"

namespace orvel::docx::detail {

namespace {

constexpr std::string_view relationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";

bool noNamespace(std::string_view uri) { return uri.empty(); }

} // namespace

// Splits after the last slash: "word/document.xml" gives "word/_rels/document.xml.rels", and the
// empty name of the package gives "_rels/.rels".
std::string Relationships::partOf(std::string_view partName)
{
    const std::size_t slash = partName.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? "" : partName.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? partName : partName.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

// Joins the folder of partName and the target, then normalizes the result: "word/document.xml"
// with "../customXml/item1.xml" gives "customXml/item1.xml". A target with a leading slash starts
// at the package root and ignores the folder.
std::string Relationships::resolve(std::string_view partName, std::string_view target)
{
    std::string path;
    if (!target.empty() && target[0] == '/') {
        target.remove_prefix(1);
    } else {
        const std::size_t slash = partName.rfind('/');
        if (slash != std::string_view::npos)
            path = std::string(partName.substr(0, slash + 1));
    }
    path += target;
    // Segments: "." dropped, ".." takes one back; a target that climbs out of the package is none.
    std::vector<std::string> segments;
    std::size_t at = 0;
    // At the very end of the path one empty segment is read and dropped, and at then passes the
    // size, which ends the loop.
    while (at <= path.size()) {
        std::size_t next = path.find('/', at);
        if (next == std::string::npos)
            next = path.size();
        const std::string segment = path.substr(at, next - at);
        if (segment == "..") {
            // From "word/", the target "../../x.xml" takes back "word" with its first ".." and
            // finds nothing left for the second.
            if (segments.empty())
                return {};
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        at = next + 1;
    }
    std::string name;
    for (const std::string& segment : segments) {
        if (!name.empty())
            name += '/';
        name += segment;
    }
    return name;
}

// Appends while the markup is being parsed, so after a false return the list may hold the
// relationships that came before the error.
bool Relationships::read(std::string_view utf8, std::string_view partName)
{
    struct Handler final : MarkupHandler {
        Relationships& owner;
        std::string_view part;
        explicit Handler(Relationships& o, std::string_view p) : owner(o), part(p) {}
        void start(std::string_view uri, std::string_view name, const MarkupAttribute* attributes,
                   std::size_t count) override
        {
            if (uri != relationshipsNamespace || name != "Relationship")
                return;
            // An external target is no entry of the package and must not be resolved as one.
            // Without a TargetMode the relationship counts as internal.
            if (find(attributes, count, "TargetMode", noNamespace) == "External")
                return;
            const std::string_view id = find(attributes, count, "Id", noNamespace);
            const std::string_view type = find(attributes, count, "Type", noNamespace);
            const std::string_view target = find(attributes, count, "Target", noNamespace);
            // Null data means the attribute is missing. A missing Type is let through: such a
            // relationship is found by id but matches no kind.
            if (id.data() == nullptr || target.data() == nullptr)
                return;
            // The target is resolved here, once. One that leaves the package is stored empty, so
            // target() answers for it as for an unknown id.
            owner.relationships_.push_back(
                {std::string(id), std::string(type), resolve(part, target)});
        }
    } handler(*this, partName);
    return SmallPartParser::parse(utf8, handler);
}

Relationships Relationships::ofPart(const PackageArchive& package, std::string_view partName)
{
    const std::string name = partOf(partName);
    Relationships relationships;
    // Having no relationships part is normal and gives an empty list; from here on, trouble with
    // the part throws.
    if (!package.find(name.c_str()))
        return relationships;
    const std::string utf8 = SmallPartParser::read(package, name.c_str());
    if (!relationships.read(utf8, partName))
        throw Failure(name + " is not well-formed XML");
    return relationships;
}

std::string Relationships::target(std::string_view id) const
{
    // The first entry with the id wins if there are several.
    for (const Relationship& r : relationships_)
        if (r.id == id)
            return r.target;
    return {};
}

std::string Relationships::targetOfType(std::string_view kind) const
{
    for (const Relationship& r : relationships_) {
        const std::string_view type = r.type;
        // The size test comes first so that the index of the slash cannot go below zero. The slash
        // makes the match a whole last segment: "notes" does not match a type ending in
        // "/footnotes".
        if (type.size() > kind.size() && type.substr(type.size() - kind.size()) == kind &&
            type[type.size() - kind.size() - 1] == '/')
            return r.target;
    }
    return {};
}

} // namespace orvel::docx::detail
