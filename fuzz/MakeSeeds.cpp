// Writes small seed inputs for the fuzzers: MakeSeeds DOCX_DIR PART_DIR.

#include "ArchiveBuilder.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace orvel::docx::fixtures;

namespace {

void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: make_seeds DOCX_DIR PART_DIR\n", stderr);
        return 1;
    }
    const std::string docxDir = argv[1];
    const std::string partDir = argv[2];
    const std::vector<std::string> bodies = {
        "<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>",
        "<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p><w:r><w:t>Two</w:t><w:tab/><w:br/></w:r></w:p>",
        "<w:p><w:r><w:t xml:space=\"preserve\">  </w:t><w:t>  </w:t></w:r></w:p>",
        "<w:p xml:space=\"preserve\"><w:r xml:space=\"default\"><w:t> a <!--c--> </w:t></w:r></w:p>",
        "<w:p><w:r><w:t>a<w:t>b</w:t>c</w:t><w:t><![CDATA[ <x> ]]>&amp;&#x1F600;&#233;</w:t></w:r></w:p>",
        "<w:p><w:r><w:t>x<?pi data?> <x:t xmlns:x=\"urn:other\">no</x:t></w:t></w:r></w:p>",
    };
    std::vector<std::string> parts;
    for (const std::string& body : bodies)
        parts.push_back(documentXml(body));
    parts.push_back("<?xml version=\"1.0\"?><document "
                    "xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><t>d</t>"
                    "</document>");
    parts.push_back("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"x\">]><d>&e;</d>");
    parts.push_back("\xEF\xBB\xBF" + parts[0]);
    std::string utf16 = "\xFF\xFE";
    for (char c : parts[0]) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    parts.push_back(utf16);
    parts.push_back(documentXml("<w:p><w:r><w:t>bad \xC3 \xE0\x80 \xF4\x90\x80\x80 \xED\xA0\x80</w:t>"
                                "</w:r></w:p>"));

    int n = 0;
    for (const std::string& part : parts) {
        write(partDir + "/part" + std::to_string(n) + ".xml", std::string(1, char(n * 7)) + part);
        write(docxDir + "/deflated" + std::to_string(n) + ".docx", docxPackage(part));
        ++n;
    }
    const std::string xml = parts[0];
    write(docxDir + "/stored.docx", libzipArchive({{"word/document.xml", xml}}, 0));
    write(docxDir + "/descriptor.docx",
          buildZip({{"word/document.xml", xml, 8, true, {}, {}}}));
    write(docxDir + "/zip64.docx", buildZip({{"word/document.xml", xml, 0, false, {}, {}}}, true));
    write(docxDir + "/bzip2.docx", buildZip({{"word/document.xml", xml, 12, false, {}, {}}}));
    write(docxDir + "/badcrc.docx", buildZip({{"word/document.xml", xml, 8, false, 1234u, {}}}));
    write(docxDir + "/missing.docx", docxPackage("", {{"Word/document.xml", xml}}));
    return 0;
}
