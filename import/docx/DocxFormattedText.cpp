// SPDX-License-Identifier: GPL-3.0-or-later
// The import's entry point: the readable text as paragraphs of formatted runs.
#include "docx/DocxText.h"
#include "DocumentParts.h"
#include "Failure.h"
#include "FormattedTextBuilder.h"
#include "MainPartReader.h"
#include "PackageArchive.h"
#include "StyleSheet.h"

#include <exception>
#include <new>

namespace orvel::docx {

namespace {

FormattedResult failed(const char* message) noexcept
{
    FormattedResult result;
    try {
        result.error = message;
    } catch (...) {
        // Without memory for the message the status still says what happened.
    }
    return result;
}

FormattedResult extractFormatted(const std::uint8_t* data, std::size_t size)
{
    if (size > maxInputSize)
        throw detail::Failure("the file is larger than 2,147,483,647 bytes and cannot be held "
                              "in one array (size overflow)");
    const detail::PackageArchive package(data, size);
    const auto index = package.find("word/document.xml");
    FormattedResult result;
    if (!index) {
        result.status = Status::MissingMainPart;
        return result;
    }
    // The lists as the readable text numbers them; the styles read once for lists and formats.
    detail::DocumentParts parts(package, TextOptions{}, true);
    detail::FormattedTextBuilder builder(*parts.styles(), parts.numbering());
    detail::readMainPart(package, *index, builder, TextForm::Readable);
    result.paragraphs = builder.take();
    result.status = Status::Text;
    return result;
}

} // namespace

FormattedResult extractFormattedText(const std::uint8_t* data, std::size_t size) noexcept
{
    try {
        return extractFormatted(data, size);
    } catch (const detail::Failure& f) {
        return failed(f.what());
    } catch (const std::bad_alloc&) {
        return failed("out of memory");
    } catch (const std::exception& e) {
        return failed(e.what());
    } catch (...) {
        return failed("unexpected error while reading the document");
    }
}

} // namespace orvel::docx
