// SPDX-License-Identifier: GPL-3.0-or-later
// What XML itself decides: namespace names that are not URIs (a warning, not a failure), undeclared
// prefixes and "]]>" in text (failures), and well-formed parts of any size (never refused by the parser's own
// bounds; the engine's limits are its only bounds).

#include "docx/DocxText.h"
#include "import/docx/PartTextReader.h"
#include "import/docx/TextBuilder.h"
#include "support/ArchiveBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace orvel::docx;
using fixtures::docxPackage;
using fixtures::documentXml;

// Wraps the part in a package with docxPackage() and runs the whole extraction on its bytes, so a
// rule is tested through the same entry point a caller uses. The package stays alive in a local
// for the length of the call.
Utf8Result extract(const std::string& part, TextForm form = TextForm::Joined)
{
    const std::string package = docxPackage(part);
    return extractUtf8Text(reinterpret_cast<const std::uint8_t*>(package.data()), package.size(), form);
}

// Both texts are functions, so the ten-megabyte strings are built only when their case runs, not
// while the cases are registered. A std::function made from nullptr is empty and tests false,
// which is how a case says that the part must fail.
struct RuleCase {
    const char* name;
    std::function<std::string()> body; // inside <w:body>
    std::function<std::string()> expected; // the joined text; nullptr when the part fails
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const RuleCase& c) { return os << c.name; }

class XmlRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(XmlRule, decidesTheOutcome)
{
    const RuleCase& c = GetParam();
    const Utf8Result result = extract(documentXml(c.body()));
    if (!c.expected) {
        EXPECT_EQ(result.status, Status::Failure);
        // A refused part gives no partial text: in closingSequenceInTextFails the "a" before "]]>"
        // must not come back.
        EXPECT_EQ(result.text, "");
        // rfind() from position 0 can match only at the start, so this checks that the message
        // begins with the part's name.
        EXPECT_EQ(result.error.rfind("word/document.xml: ", 0), 0u) << result.error;
        return;
    }
    ASSERT_EQ(result.status, Status::Text) << result.error;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch, and
    // some hold ten megabytes.
    EXPECT_TRUE(result.text == c.expected()) << result.text.size() << " bytes differ";
}

const std::string tenMegabytes(10 * 1000 * 1000 + 1, 'x');

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold no spaces or punctuation. In escapedClosingSequenceIsText the first run gives "a]]>b]>c]]"
// and the second ">", so the sequence that appears across two runs is no error. In
// closingSequenceEndsCdataOnly the sections hold "a]]" and ">b", which join to "a]]>b".
INSTANTIATE_TEST_SUITE_P(
    Rules, XmlRule,
    ::testing::Values(
        RuleCase{"replacementCharacterInNamespaceName",
                 [] { return "<x:a xmlns:x=\"urn:\xEF\xBF\xBD\"><w:t>read</w:t></x:a>"; }, [] { return "read"; }},
        RuleCase{"namespaceNameWithSpaces",
                 [] { return "<x:a xmlns:x=\"not a uri\"><w:t>read</w:t></x:a>"; }, [] { return "read"; }},
        RuleCase{"relativeNamespaceName",
                 [] { return "<x:a xmlns:x=\"relative/path\"><w:t>read</w:t></x:a>"; }, [] { return "read"; }},
        RuleCase{"undeclaredPrefixFails", [] { return "<u:a><w:t>never</w:t></u:a>"; }, nullptr},
        RuleCase{"undeclaredAttributePrefixFails", [] { return "<w:t u:v=\"1\">never</w:t>"; }, nullptr},
        RuleCase{"sameAttributeThroughTwoPrefixesFails",
                 [] { return "<w:t xmlns:a=\"urn:n\" xmlns:b=\"urn:n\" a:v=\"1\" b:v=\"2\">never</w:t>"; }, nullptr},
        RuleCase{"closingSequenceInTextFails", [] { return "<w:t>a]]>b</w:t>"; }, nullptr},
        RuleCase{"closingSequenceOutsideTextRunsFails", [] { return "<w:p>]]]]></w:p>"; }, nullptr},
        RuleCase{"escapedClosingSequenceIsText", [] { return "<w:t>a]]&gt;b]>c]]</w:t><w:t a=\"]]>\">></w:t>"; },
                 [] { return "a]]>b]>c]]>"; }},
        RuleCase{"closingSequenceEndsCdataOnly",
                 [] { return "<w:t><![CDATA[a]]]]><![CDATA[>b]]><!--]]>--><?pi ]]>?></w:t>"; },
                 [] { return "a]]>b"; }},
        RuleCase{"longName",
                 [] { return "<w:t>a</w:t><" + std::string(50001, 'n') + "/><w:t>b</w:t>"; }, [] { return "ab"; }},
        RuleCase{"hugeCdataSection",
                 [] { return "<w:t><![CDATA[" + tenMegabytes + "]]></w:t>"; }, [] { return tenMegabytes; }},
        RuleCase{"hugeComment", [] { return "<!--" + tenMegabytes + "--><w:t>after</w:t>"; }, [] { return "after"; }},
        RuleCase{"hugeAttributeValue",
                 [] { return "<w:t w:v=\"" + tenMegabytes + "\">after</w:t>"; }, [] { return "after"; }},
        RuleCase{"hugeTextNode", [] { return "<w:t>" + tenMegabytes + "</w:t>"; }, [] { return tenMegabytes; }},
        RuleCase{"hugeInstruction", [] { return "<?pi " + tenMegabytes + "?><w:t>after</w:t>"; },
                 [] { return "after"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlRules, closingSequenceFailsWhereverThePiecesAreCut)
{
    // "]]>" is refused in text wherever the pieces cut it (libxml2's push parser once missed it
    // when it straddled two).
    const std::string part = documentXml("<w:t>" + std::string(300, 'x') + "]]>" + std::string(300, 'y') + "</w:t>");
    // Size 1 puts each of the three characters in its own push; larger sizes move the cut before,
    // inside or after the sequence. The 300 letters on each side keep it out of the first and last
    // piece at every size up to 64.
    for (std::size_t piece = 1; piece <= 64; ++piece) {
        detail::TextBuilder<std::string> builder(part.size());
        detail::PartTextReader reader(builder, TextForm::Joined);
        const auto* data = reinterpret_cast<const std::uint8_t*>(part.data());
        bool ok = true;
        for (std::size_t at = 0; ok && at < part.size(); at += piece)
            ok = reader.push(data + at, std::min(piece, part.size() - at));
        // The refusal may come from a push or from finish(), which is called only when every push
        // succeeded.
        ok = ok && reader.finish();
        EXPECT_FALSE(ok) << "pieces of " << piece;
        // Makes sure the part failed for the sequence itself and not for some other reason.
        EXPECT_NE(reader.error().find("']]>'"), std::string::npos) << reader.error();
    }
}

} // namespace
