// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a styles part and a main part (the first byte says where the styles end): the
// style sheet never fails or misbehaves, and the formatted paragraphs are exactly the readable
// text's lines, with runs that cover each paragraph.

#include "import/docx/FormattedTextBuilder.h"
#include "import/docx/PartTextReader.h"
#include "import/docx/StyleSheet.h"
#include "import/docx/TextBuilder.h"
#include "import/docx/TextDecoder.h"

#include <cstdlib>
#include <string>

namespace {

using namespace orvel::docx;

bool readPart(const std::uint8_t* data, std::size_t size, detail::TextSink& sink)
{
    detail::PartTextReader reader(sink, TextForm::Readable);
    const bool pushed = reader.push(data, size);
    return reader.finish() && pushed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t stylesSize = std::min<std::size_t>(size - 1, std::size_t(data[0]) * 16);
    const std::uint8_t* styles = data + 1;
    const std::uint8_t* part = styles + stylesSize;
    const std::size_t partSize = size - 1 - stylesSize;

    std::string utf8;
    detail::TextDecoder decoder;
    decoder.decode(styles, stylesSize, utf8);
    decoder.finish(utf8);
    const detail::StyleSheet sheet = detail::StyleSheet::fromXml(utf8);
    // Every lookup gives settings, known id or not.
    (void)sheet.paragraphStyle("Normal").format();
    (void)sheet.characterStyle(nullptr).format();

    detail::FormattedTextBuilder formatted(sheet);
    detail::TextBuilder<std::u16string> readable(partSize);
    const bool formattedOk = readPart(part, partSize, formatted);
    const bool readableOk = readPart(part, partSize, readable);
    if (formattedOk != readableOk)
        std::abort();
    if (!formattedOk)
        return 0;
    const std::u16string text = readable.take();
    std::u16string lines;
    for (const FormattedParagraph& p : formatted.take()) {
        std::size_t covered = 0;
        for (const FormattedRun& r : p.runs) {
            if (r.length == 0)
                std::abort();
            covered += r.length;
        }
        if (covered != p.text.size())
            std::abort();
        lines += p.text;
        lines += u'\n';
    }
    // Text after the last paragraph has no line end of its own.
    const bool openEnd = !text.empty() && text.back() != u'\n';
    if (openEnd)
        lines.pop_back();
    if (lines != text)
        std::abort();
    return 0;
}
