// SPDX-License-Identifier: GPL-3.0-or-later
// The text a document may yield is bounded, nested copies included, so that a small file that
// inflates or nests into gigabytes of text fails cleanly instead of exhausting memory.

#include "import/docx/PartTextReader.h"
#include "import/docx/TextBuilder.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orvel::docx::detail::PartTextReader;
using orvel::docx::detail::TextBuilder;
using orvel::docx::fixtures::documentXml;

// Runs one text limit after another against the reader. Each row gives a document body, a limit
// and whether the text fits, and the test feeds the whole part to a PartTextReader that writes
// into a TextBuilder with the same limit. Rows mostly come in pairs, one exactly at the limit and
// one a unit beyond, so a bound that is off by one fails on one side.
struct LimitCase {
    const char* name;
    std::string body;
    std::size_t limit;
    bool fits;
};

// GoogleTest prints a parameter through this operator. Without it a failure would show the raw
// bytes of the struct instead of the row's name.
std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.name; }

std::string repeat(const char* s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

class TextLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TextLimit, countsEveryUnitTheDocumentWouldYield)
{
    const LimitCase& c = GetParam();
    const std::string part = documentXml(c.body);
    TextBuilder<std::string> builder(c.limit);
    PartTextReader reader(builder, orvel::docx::TextForm::Joined, c.limit);
    // finish() runs only when push() took every byte, so reader.error() holds the message of
    // whichever step failed first.
    const bool ok = reader.push(reinterpret_cast<const std::uint8_t*>(part.data()), part.size()) &&
                    reader.finish();
    EXPECT_EQ(ok, c.fits) << reader.error();
    if (!c.fits) {
        // The reason is checked as well as the failure. Otherwise a row whose XML was rejected for
        // some other cause would pass as a limit case.
        EXPECT_NE(reader.error().find("longer than " + std::to_string(c.limit)), std::string::npos)
            << reader.error();
    }
}

// In the nested rows the outer element yields abcd and the inner one cd again, 4 + 2 = 6 units, so
// 6 fits and 5 does not.
INSTANTIATE_TEST_SUITE_P(
    Limits, TextLimit,
    ::testing::Values(LimitCase{"exactlyAtTheLimit", "<w:t>0123456789</w:t>", 10, true},
                      LimitCase{"oneBeyondTheLimit", "<w:t>0123456789A</w:t>", 10, false},
                      LimitCase{"acrossManyRuns", "<w:t>012</w:t><w:t>345</w:t><w:t>6789A</w:t>", 10, false},
                      LimitCase{"nestedCopiesCount", "<w:t>ab<w:t>cd</w:t></w:t>", 6, true},
                      LimitCase{"nestedCopiesCountBeyond", "<w:t>ab<w:t>cd</w:t></w:t>", 5, false},
                      LimitCase{"keptWhitespaceCounts", "<w:t>    x</w:t>", 4, false},
                      LimitCase{"droppedWhitespaceDoesNotCount", "<w:t>          </w:t><w:t>x</w:t>", 1, true},
                      // Counted in UTF-16 units, whatever their UTF-8 length.
                      LimitCase{"threeByteCharactersCountOneUnit", "<w:t>" + repeat("\xE4\xB8\xAD", 10) + "</w:t>", 10, true},
                      LimitCase{"threeByteCharactersOneBeyond", "<w:t>" + repeat("\xE4\xB8\xAD", 11) + "</w:t>", 10, false},
                      LimitCase{"astralCharactersCountTwoUnits", "<w:t>" + repeat("\xF0\x9F\x98\x80", 5) + "</w:t>", 10, true},
                      LimitCase{"astralCharactersOneBeyond", "<w:t>" + repeat("\xF0\x9F\x98\x80", 5) + "x</w:t>", 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
