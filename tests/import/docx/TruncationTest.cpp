// SPDX-License-Identifier: GPL-3.0-or-later
// A valid package cut short at any offset is refused cleanly: a failure with a reason, never a
// crash, never text, never "missing main part".

#include "docx/DocxText.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace orvel::docx;
using namespace orvel::docx::fixtures;

struct TruncationCase {
    const char* name;
    std::function<std::string()> make;
};

std::ostream& operator<<(std::ostream& os, const TruncationCase& c) { return os << c.name; }

class Truncation : public ::testing::TestWithParam<TruncationCase> {};

std::string part()
{
    std::string body;
    for (int i = 0; i < 20; ++i)
        body += "<w:p><w:r><w:t>Paragraph " + std::to_string(i) + " \xC3\xA9t\xC3\xA9</w:t></w:r></w:p>";
    return documentXml(body);
}

TEST_P(Truncation, failsCleanlyAtEveryOffset)
{
    const std::string whole = GetParam().make();
    const Result full = extractText(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size());
    ASSERT_EQ(full.status, Status::Text) << full.error;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        // A copy of exactly cut bytes, so that a read past the end is caught by the sanitizers.
        const std::string prefix = whole.substr(0, cut);
        const Result result =
            extractText(reinterpret_cast<const std::uint8_t*>(prefix.data()), prefix.size());
        ASSERT_EQ(result.status, Status::Failure) << "cut at " << cut << " of " << whole.size();
        ASSERT_FALSE(result.error.empty()) << "cut at " << cut;
        ASSERT_TRUE(result.text.empty()) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Packages, Truncation,
    ::testing::Values(
        TruncationCase{"libzipDeflated", [] { return docxPackage(part()); }},
        TruncationCase{"stored", [] { return buildZip({{"word/document.xml", part(), 0, false, {}, {}}}); }},
        TruncationCase{"dataDescriptor", [] { return buildZip({{"word/document.xml", part(), 8, true, {}, {}}}); }},
        TruncationCase{"zip64",
                       [] { return buildZip({{"word/document.xml", part(), 8, false, {}, {}}}, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
