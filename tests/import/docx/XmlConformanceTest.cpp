// SPDX-License-Identifier: GPL-3.0-or-later
// The tokenizer against XML 1.0 (fifth edition) and Namespaces in XML 1.0, rule by rule, each in
// a well-formed and a broken form, with libxml2's verdict beside it in the same test: both must
// agree with the expected verdict, and on an accepted document hand over the same events. Where
// libxml2 departs from XML 1.0, the row says so and why, and the verdict XML 1.0 gives is the
// one the tokenizer keeps.

#include "import/docx/XmlTokenizer.h"
#include "import/docx/oracle/LibxmlOracle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orvel::docx::oracle::libxml2Verdict;
using orvel::docx::oracle::tokenizerVerdict;

struct Case {
    const char* rule;
    std::string xml;
    bool wellFormed;
    // Empty when libxml2 agrees; otherwise why libxml2 reads this document against XML 1.0:
    // its verdict or its events differ from the tokenizer's.
    const char* libxml2Departs = "";
};

std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.rule << ": " << c.xml;
}

const std::string W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A tag with more attributes than are compared pair by pair (a0='0' to a19='19'), then extra.
std::string longTag(const std::string& extra)
{
    std::string tag = "<r xmlns:p='u' xmlns:q='u'";
    for (int i = 0; i < 20; ++i)
        tag += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    return tag + extra + "/>";
}

const Case cases[] = {
    // The document: one root, Misc around it, nothing else.
    {"document", "<a/>", true},
    {"document", " \n<a/>\n ", true},
    {"document", "", false},
    {"document", "   ", false},
    {"document", "<a/><b/>", false},
    {"document", "text<a/>", false},
    {"document", "<a/>text", false},
    {"document", "<a/>&amp;", false},
    {"document", "<a>", false},
    {"document", "<a><b></b>", false},
    {"document", "<!-- c --><?pi x?><a/><!-- d --><?pi?>", true},
    // The decoder takes the byte-order mark: what reaches the tokenizer is text, where U+FEFF is
    // a character and has no place before the root.
    {"document", "\xEF\xBB\xBF<a/>", false},
    {"document", "<a>\xEF\xBB\xBF</a>", true},
    // Element grammar and names.
    {"element", "<a></a>", true},
    {"element", "<a ></a >", true},
    {"element", "<a/ >", false},
    {"element", "< a/>", false},
    {"element", "<a></ a>", false},
    {"element", "<a>", false},
    {"element", "<1a/>", false},
    {"element", "<-a/>", false},
    {"element", "<.a/>", false},
    {"element", "<a-b.c_d9/>", true},
    {"element", "<_/>", true},
    {"name", "<\xC3\xA9t\xC3\xA9/>", true},                // é: NameStartChar
    {"name", "<a\xC2\xB7/>", true},                        // U+00B7 only after the first
    {"name", "<\xC2\xB7/>", false},
    {"name", "<a\xCC\x80/>", true},                        // U+0300 combining, NameChar
    {"name", "<\xCC\x80/>", false},
    {"name", "<\xC3\x97/>", false},                        // U+00D7 multiplication sign
    {"name", "<a\xC3\x97/>", false},
    {"name", "<\xE2\x80\xBF/>", false},                    // U+203F only after the first
    {"name", "<a\xE2\x80\xBF/>", true},
    {"name", "<\xE3\x80\x80/>", false},                    // U+3000 ideographic space
    {"name", "<\xE3\x80\x81/>", true},                     // U+3001
    {"name", "<\xE4\xB8\xAD\xE6\x96\x87/>", true},         // CJK
    {"name", "<\xF0\x90\x80\x80/>", true},                 // U+10000
    {"name", "<\xF3\xB0\x80\x80/>", false},                // U+F0000 beyond NameStartChar
    {"name", "<\xEF\xBF\xBD/>", true},                     // U+FFFD
    {"name", "<a\xE2\x80\x8C/>", true},                    // U+200C
    {"name", "<\xE2\x80\x80/>", false},                    // U+2000
    // End tags match their start tags.
    {"end tag", "<a><b></b></a>", true},
    {"end tag", "<a><b></a></b>", false},
    {"end tag", "<a></A>", false},
    {"end tag", "<a></a></a>", false},
    {"end tag", "</a>", false},
    {"end tag", "<p:a xmlns:p='u' xmlns:q='u'></q:a>", false},
    // An end tag is matched in one word against the open name and its '>': names about as long.
    {"end tag", "<abcdefg></abcdefg>", true},
    {"end tag", "<abcdefg></abcdefh>", false},
    {"end tag", "<abcdefgh><i/></abcdefgh>", true},
    {"end tag", "<abcdefgh><i/></abcdefgi>", false},
    {"end tag", "<ab></abc>", false},
    {"end tag", "<abc></ab>", false},
    {"end tag", "<ab></ab\n>", true},
    // Attributes: unique, quoted, separated.
    {"attribute", "<a x='1' y=\"2\"/>", true},
    {"attribute", "<a x = '1'/>", true},
    {"attribute", "<a x='1' x='2'/>", false},
    {"attribute", "<a x='1'y='2'/>", false},
    {"attribute", "<a x=1/>", false},
    {"attribute", "<a x/>", false},
    {"attribute", "<a x='1/>", false},
    {"attribute", "<a x='a\"b' y=\"a'b\"/>", true},
    {"attribute", "<a p:x='1' q:x='2' xmlns:p='u' xmlns:q='u'/>", false},
    {"attribute", "<a p:x='1' q:x='2' xmlns:p='u' xmlns:q='v'/>", true},
    {"attribute", "<a x='1' p:x='2' xmlns:p='u'/>", true},
    {"attribute", "<a xmlns:p='u' xmlns:p='v'/>", false},
    {"attribute", "<a xmlns='u' xmlns='v'/>", false},
    // Tags too long to compare their attributes pair by pair.
    {"attribute", longTag(""), true},
    {"attribute", longTag(" a7='x'"), false},
    {"attribute", longTag(" p:x='1' q:x='2'"), false},
    {"attribute", longTag(" p:x='1' q:y='2' x='3'"), true},
    // Attribute values: no '<', references, normalised whitespace.
    {"value", "<a x='&lt;&gt;&amp;&apos;&quot;'/>", true},
    {"value", "<a x='<'/>", false},
    {"value", "<a x='>'/>", true},
    {"value", "<a x='&'/>", false},
    {"value", "<a x='&amp'/>", false},
    {"value", "<a x='&nbsp;'/>", false},
    {"value", "<a x='&#60;&#x3C;'/>", true},
    {"value", "<a x='&#0;'/>", false},
    {"value", "<a x='a\tb\nc\r\nd\re'/>", true},
    {"value", "<a x='&#9;&#10;&#13;'/>", true},
    {"value", "<a x='\x01'/>", false},
    {"value", "<a x='\xEF\xBF\xBE'/>", false},
    // Values taken as they stand and values rebuilt, in one tag; a '>' inside a value.
    {"value", "<a x='1' y='a&amp;b' z='c\nd' w='>' v='\xC3\xA9' u='2'/>", true},
    {"value", "<a x='>' y='1'", false},
    // References in text: predefined entities and legal characters only.
    {"reference", "<a>&lt;&gt;&amp;&apos;&quot;</a>", true},
    {"reference", "<a>&#65;&#x41;&#X41;</a>", false},
    {"reference", "<a>&#x10FFFF;&#xD7FF;&#xE000;&#xFFFD;&#x10000;</a>", true},
    {"reference", "<a>&#x110000;</a>", false},
    {"reference", "<a>&#xD800;</a>", false},
    {"reference", "<a>&#xFFFE;</a>", false},
    {"reference", "<a>&#xFFFF;</a>", false},
    {"reference", "<a>&#8;</a>", false},
    {"reference", "<a>&#x1F;</a>", false},
    {"reference", "<a>&#;</a>", false},
    {"reference", "<a>&#x;</a>", false},
    {"reference", "<a>&#12a;</a>", false},
    {"reference", "<a>&#99999999999999999999;</a>", false},
    {"reference", "<a>&#0000000065;</a>", true},
    {"reference", "<a>&foo;</a>", false},
    {"reference", "<a>&LT;</a>", false},
    {"reference", "<a>&amp</a>", false},
    {"reference", "<a>& amp;</a>", false},
    {"reference", "<a>a & b</a>", false},
    {"reference", "<a>&#38;amp;</a>", true},
    // CDATA sections.
    {"cdata", "<a><![CDATA[<b>&amp;]]]></a>", true},
    {"cdata", "<a><![CDATA[]]></a>", true},
    {"cdata", "<a><![CDATA[x</a>", false},
    {"cdata", "<![CDATA[x]]><a/>", false},
    {"cdata", "<a/><![CDATA[x]]>", false},
    {"cdata", "<a><![cdata[x]]></a>", false},
    {"cdata", "<a><![CDATA[\x01]]></a>", false},
    {"cdata", "<a><![CDATA[a\r\nb\rc]]></a>", true,
     "libxml2 leaves carriage returns in CDATA sections, where line ends are normalised before parsing"},
    // Where text nodes end: comments, processing instructions and CDATA sections part the text
    // around them, and each section (an empty one too) is handed over as CDATA.
    {"nodes", "<a> x <!-- c --> y </a>", true},
    {"nodes", "<a> <?pi d?>\n</a>", true},
    {"nodes", "<a> <![CDATA[ ]]> </a>", true},
    {"nodes", "<a>x<![CDATA[]]>y</a>", true},
    {"nodes", "<a><![CDATA[x]]><![CDATA[y]]><!---->z<![CDATA[&amp;]]></a>", true},
    {"nodes", "<a>x&amp;<!--c-->&#x20;<b/> </a>", true},
    // Comments.
    {"comment", "<a><!-- x - y --></a>", true},
    {"comment", "<a><!----></a>", true},
    {"comment", "<a><!-- x -- y --></a>", false},
    {"comment", "<a><!-- x ---></a>", false},
    {"comment", "<a><!-- x </a>", false},
    {"comment", "<a><!- x --></a>", false},
    {"comment", "<a><!-- \x02 --></a>", false},
    {"comment", "<a><!-- <b> & --></a>", true},
    // Processing instructions.
    {"pi", "<a><?target data?></a>", true},
    {"pi", "<a><?target?></a>", true},
    {"pi", "<a><?target data ? > ?></a>", true},
    {"pi", "<a><?xml version='1.0'?></a>", false},
    {"pi", "<a/><?xml version='1.0'?>", false},
    {"pi", "<a><?XML x?></a>", false},
    {"pi", "<a><?xMl x?></a>", false},
    {"pi", "<a><?xml-stylesheet href='s'?></a>", true},
    {"pi", "<a><?xmlfoo x?></a>", true},
    {"pi", "<a><?p:t x?></a>", false},
    {"pi", "<a><? t x?></a>", false},
    {"pi", "<a><?t\x01?></a>", false},
    {"pi", "<a><?t x</a>", false},
    {"pi", "<a><?tx\"?></a>", false},
    // After the target comes white space or the end at once, never other data.
    {"pi", "<a><?t?\?></a>", false},
    {"pi", "<a><?t?x?></a>", false},
    {"pi", "<?t?\?><a/>", false},
    {"pi", "<a><?t ?\?></a>", true},
    // The XML declaration.
    {"declaration", "<?xml version='1.0'?><a/>", true},
    {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>", true},
    {"declaration", "<?xml version='1.0' standalone='no' ?>\n<a/>", true},
    {"declaration", "<?xml version='1.1'?><a/>", true},
    {"declaration", "<?xml version='1.10'?><a/>", true},
    {"declaration", "<?xml version='2.0'?><a/>", false},
    {"declaration", "<?xml version='1.0a'?><a/>", false},
    {"declaration", "<?xml version='1.'?><a/>", false,
     "libxml2 takes '1.' for a version, where VersionNum needs a digit after the dot"},
    {"declaration", "<?xml version='1.0' ?><a/>", true},
    {"declaration", "<?xml?><a/>", false},
    {"declaration", "<?xml encoding='UTF-8'?><a/>", false},
    {"declaration", "<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>", false},
    {"declaration", "<?xml version='1.0'encoding='UTF-8'?><a/>", false},
    {"declaration", "<?xml version='1.0' encoding=''?><a/>", false},
    {"declaration", "<?xml version='1.0' encoding='8bit'?><a/>", false},
    {"declaration", "<?xml version='1.0' encoding='ISO-8859-1'?><a/>", true},
    {"declaration", "<?xml version='1.0' encoding='a b'?><a/>", false},
    {"declaration", "<?xml version='1.0' standalone='maybe'?><a/>", false},
    {"declaration", "<?xml version='1.0' standalone='YES'?><a/>", false},
    {"declaration", "<?xml version='1.0' other='x'?><a/>", false},
    {"declaration", " <?xml version='1.0'?><a/>", false},
    {"declaration", "<!-- c --><?xml version='1.0'?><a/>", false},
    {"declaration", "<?xml version='1.0'?><?xml version='1.0'?><a/>", false},
    {"declaration", "<?xml version=\"1.0'?><a/>", false},
    // "]]>" in text.
    {"cdata end", "<a>]]></a>", false},
    {"cdata end", "<a>]] ></a>", true},
    {"cdata end", "<a>]]]></a>", false},
    {"cdata end", "<a>]></a>", true},
    {"cdata end", "<a>]]&gt;</a>", true},
    // Characters outside Char, and bytes that are not UTF-8.
    {"char", "<a>\x01</a>", false},
    {"char", "<a>\x7F\xC2\x80\xC2\x9F</a>", true},
    {"char", "<a>\xEF\xBF\xBE</a>", false},
    {"char", "<a>\xEF\xBF\xBF</a>", false},
    {"char", "<a>\xEF\xBF\xBD\xEE\x80\x80</a>", true},
    {"char", "<a>\xF4\x8F\xBF\xBF</a>", true},
    {"char", "<a>\xED\xA0\x80</a>", false},
    {"char", "<a>\xC0\xAF</a>", false},
    {"char", "<a>\xE0\x80\xAF</a>", false},
    {"char", "<a>\xF4\x90\x80\x80</a>", false},
    {"char", "<a>\xFF</a>", false},
    {"char", "<a>\x80</a>", false},
    {"char", "<a>\xC3</a>", false},
    {"char", "<a x='\xC3'/>", false},
    {"char", "<a\x01/>", false},
    {"char", std::string("<a>\0</a>", 8), false},
    // Line ends become line feeds.
    {"line end", "<a>x\r\ny\rz\n\r</a>", true},
    {"line end", "<a>\r</a>", true},
    {"line end", "<a>\r\r\n\n</a>", true},
    // xml:space and the xml prefix.
    {"xml:space", "<a xml:space='preserve'> </a>", true},
    {"xml:space", "<a xml:space='default'> </a>", true},
    {"xml:space", "<a xml:lang='en' xml:space='preserve'/>", true},
    {"xml:space", "<a xml:space='preserve' xml:space='default'/>", false},
    // Prefixes are declared; names are qualified names.
    {"prefix", "<p:a xmlns:p='u'/>", true},
    {"prefix", "<p:a/>", false},
    {"prefix", "<a p:x='1'/>", false},
    {"prefix", "<a xmlns:p='u'><p:b/></a><!-- -->", true},
    {"prefix", "<a><b xmlns:p='u'/><p:c/></a>", false},
    {"prefix", "<a:b:c xmlns:a='u'/>", false},
    {"prefix", "<:a/>", false},
    {"prefix", "<a:/>", false},
    {"prefix", "<a xmlns:p='u' p:='1'/>", false},
    {"prefix", "<p:1 xmlns:p='u'/>", false},
    {"prefix", "<p:a xmlns:p='u'></p:a>", true},
    {"prefix", "<a xmlns='u'><b xmlns=''/></a>", true},
    {"prefix", "<a xmlns:p=''/>", false},
    {"prefix", "<w:t xmlns:w='" + W + "'>x</w:t>", true},
    {"prefix", "<x:t xmlns:x='" + W + "' xmlns='" + W + "'><t/></x:t>", true},
    {"prefix", "<xml:a/>", true},
    {"prefix", "<xmlns:a/>", false},
    // A prefix bound again inside, for a while: what it names after, where it is no longer bound.
    {"prefix", "<p:a xmlns:p='u'><p:b xmlns:p='v'><p:c/></p:b><p:d/></p:a>", true},
    {"prefix", "<a xmlns:p='u' p:x='1'><b xmlns:p='v' p:x='2'/><c p:x='3'/></a>", true},
    {"prefix", "<p:a xmlns:p='u' xmlns:q='v' q:x='1'><q:b p:y='2'/></p:a>", true},
    {"prefix", "<a><b xmlns:p='u'><p:c/></b><p:d/></a>", false},
    {"prefix", "<a><b xmlns:p='u' p:x='1'></b><c p:x='2'/></a>", false},
    // The reserved prefixes and namespace names.
    {"xmlns", "<a xmlns:xml='http://www.w3.org/XML/1998/namespace'/>", true},
    {"xmlns", "<a xmlns:xml='u'/>", false},
    {"xmlns", "<a xmlns:p='http://www.w3.org/XML/1998/namespace'/>", false},
    {"xmlns", "<a xmlns='http://www.w3.org/XML/1998/namespace'/>", false},
    {"xmlns", "<a xmlns:xmlns='http://www.w3.org/2000/xmlns/'/>", false},
    {"xmlns", "<a xmlns:xmlns='u'/>", false},
    {"xmlns", "<a xmlns:p='http://www.w3.org/2000/xmlns/'/>", false},
    {"xmlns", "<a xmlns='http://www.w3.org/2000/xmlns/'/>", false},
    {"xmlns", "<a xmlns:p='not a uri'/>", true},
    // No document type declaration, and no other markup declaration.
    {"doctype", "<!DOCTYPE a><a/>", false},
    {"doctype", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>", false},
    {"doctype", "<a><!DOCTYPE a></a>", false},
    {"doctype", "<a><!ELEMENT a ANY></a>", false},
    {"doctype", "<!x><a/>", false},
};

class XmlConformance : public ::testing::TestWithParam<Case> {};

TEST_P(XmlConformance, TokenizerAndLibxml2FollowXml10)
{
    const Case& c = GetParam();
    const auto ours = tokenizerVerdict(c.xml);
    const auto theirs = libxml2Verdict(c.xml);
    EXPECT_EQ(ours.wellFormed, c.wellFormed) << ours.error;
    if (*c.libxml2Departs == 0) {
        EXPECT_EQ(theirs.wellFormed, c.wellFormed) << theirs.error;
        if (ours.wellFormed && theirs.wellFormed) {
            EXPECT_EQ(ours.events, theirs.events);
        }
    } else {
        EXPECT_TRUE(theirs.wellFormed != ours.wellFormed || theirs.events != ours.events)
            << "libxml2 no longer departs here: " << c.libxml2Departs;
    }
    if (!ours.wellFormed) {
        EXPECT_EQ(ours.error.find('\n'), std::string::npos);
    }
    // Wherever the pieces are cut, the verdict and the events stay.
    for (std::size_t piece = 1; piece < 8; ++piece) {
        const auto split = tokenizerVerdict(c.xml, piece);
        EXPECT_EQ(split.wellFormed, ours.wellFormed) << "pieces of " << piece;
        if (ours.wellFormed) {
            EXPECT_EQ(split.events, ours.events) << "pieces of " << piece;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, XmlConformance, ::testing::ValuesIn(cases));

} // namespace
