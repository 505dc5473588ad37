// SPDX-License-Identifier: GPL-3.0-or-later
// Parts shaped to make a parser slow or hungry: deep nesting, many attributes, many namespace
// declarations. Each limit passes just under and fails just over with a message naming it, and a
// part of every hostile shape finishes (how fast is measured in bench/docx, never here).

#include "docx/DocxText.h"
#include "import/docx/TextRunCollector.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace orvel::docx;
using fixtures::docxPackage;
using Collector = detail::TextRunCollector;

constexpr const char* rootStart =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
constexpr const char* rootEnd = "</w:document>";

std::string repeat(const std::string& s, std::size_t n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// The root and then elements nested `levels` deep below it, with the text in the innermost.
std::string nested(std::size_t levels, const std::string& open = "<w:p>",
                   const std::string& close = "</w:p>")
{
    return rootStart + repeat(open, levels) + "<w:t>deep</w:t>" + repeat(close, levels) + rootEnd;
}

// One element with `count` attributes (xmlns declarations when declarations is set).
std::string attributes(std::size_t count, bool declarations = false)
{
    std::string tag = "<w:r";
    for (std::size_t i = 0; i < count; ++i)
        tag += (declarations ? " xmlns:p" : " w:a") + std::to_string(i) + "=\"urn:v\"";
    return rootStart + tag + "><w:t>many</w:t></w:r>" + rootEnd;
}

// Elements nested so that `count` declarations are in scope in the innermost (the root's w: too).
std::string declarations(std::size_t count)
{
    return nested(count - 1, "<a:x xmlns:a=\"urn:a\">", "</a:x>");
}

// Fills about 64 KiB with piece, inside the root.
std::string fill64k(const std::string& piece, const std::string& close = "")
{
    const std::size_t n = 65536 / piece.size();
    return rootStart + repeat(piece, n) + repeat(close, n) + rootEnd;
}

struct ShapeCase {
    const char* name;
    std::function<std::string()> part;
    const char* failure; // what the message says, or nullptr when the part is read
    const char* text = nullptr; // the joined text, when it is read
};

std::ostream& operator<<(std::ostream& os, const ShapeCase& c) { return os << c.name; }

class HostileShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(HostileShape, isReadOrRefusedByItsLimit)
{
    const ShapeCase& c = GetParam();
    const std::string package = docxPackage(c.part());
    const Result result = extractText(reinterpret_cast<const std::uint8_t*>(package.data()), package.size());
    if (c.failure == nullptr) {
        ASSERT_EQ(result.status, Status::Text) << result.error;
        if (c.text != nullptr) {
            const std::u16string text(result.text);
            EXPECT_EQ(std::string(text.begin(), text.end()), c.text);
        }
        return;
    }
    ASSERT_EQ(result.status, Status::Failure);
    EXPECT_NE(result.error.find(c.failure), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
}

const std::string depthLimit = "nested deeper than the limit of " + std::to_string(Collector::maxDepth);
const std::string attributeLimit = "more attributes than the limit of " + std::to_string(Collector::maxAttributes);
const std::string namespaceLimit = "in scope than the limit of " + std::to_string(Collector::maxNamespaces);

INSTANTIATE_TEST_SUITE_P(
    Limits, HostileShape,
    ::testing::Values(
        // The root is one level, so this many below it reach the limit exactly.
        ShapeCase{"depthAtTheLimit", [] { return nested(Collector::maxDepth - 2); }, nullptr, "deep"},
        ShapeCase{"depthOverTheLimit", [] { return nested(Collector::maxDepth - 1); }, depthLimit.c_str()},
        ShapeCase{"attributesAtTheLimit", [] { return attributes(Collector::maxAttributes); }, nullptr, "many"},
        ShapeCase{"attributesOverTheLimit", [] { return attributes(Collector::maxAttributes + 1); },
                  attributeLimit.c_str()},
        ShapeCase{"declarationsCountAsAttributes", [] { return attributes(Collector::maxAttributes + 1, true); },
                  attributeLimit.c_str()},
        ShapeCase{"declarationsInScopeAtTheLimit", [] { return declarations(Collector::maxNamespaces); }, nullptr,
                  "deep"},
        ShapeCase{"declarationsInScopeOverTheLimit", [] { return declarations(Collector::maxNamespaces + 1); },
                  namespaceLimit.c_str()},
        ShapeCase{"declarationsLeaveScopeWithTheirElement",
                  [] {
                      return rootStart + repeat("<a:x xmlns:a=\"urn:a\"><w:t>n</w:t></a:x>", 3 * Collector::maxNamespaces) +
                             rootEnd;
                  },
                  nullptr},
        // About 64 KiB of each hostile shape: refused by a limit or read, and finished either way.
        ShapeCase{"fullPartOfNesting", [] { return fill64k("<w:p>", "</w:p>"); }, depthLimit.c_str()},
        ShapeCase{"fullPartOfRedeclaredPrefixes", [] { return fill64k("<a:x xmlns:a=\"urn:a\">", "</a:x>"); },
                  namespaceLimit.c_str()},
        ShapeCase{"fullPartOfOneElementsAttributes",
                  [] { return rootStart + std::string("<w:r") + repeat(" a=\"\"", 13000) + "/>" + rootEnd; },
                  attributeLimit.c_str()},
        ShapeCase{"fullPartOfElementsAtTheAttributeLimit",
                  [] {
                      std::string tag = "<w:r";
                      for (std::size_t i = 0; i < Collector::maxAttributes - 1; ++i)
                          tag += " a" + std::to_string(i) + "=''";
                      return fill64k(tag + "/>");
                  },
                  nullptr},
        ShapeCase{"fullPartAtTheDepthAndDeclarationLimits",
                  [] {
                      return nested(Collector::maxNamespaces - 1, "<a:x xmlns:a=\"urn:a\"><w:p>", "</w:p></a:x>");
                  },
                  nullptr, "deep"},
        // The small compressed packages that once took minutes or hundreds of megabytes.
        ShapeCase{"threeHundredThousandRedeclarations",
                  [] { return declarations(300000); }, namespaceLimit.c_str()},
        ShapeCase{"twoMillionNestedParagraphs", [] { return nested(2000000); }, depthLimit.c_str()},
        ShapeCase{"twoHundredThousandAttributes",
                  [] { return rootStart + std::string("<w:r") + repeat(" a=\"\"", 200000) + "/>" + rootEnd; },
                  attributeLimit.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
