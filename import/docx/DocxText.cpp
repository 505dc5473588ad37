#include "DocxText.h"
#include "Failure.h"
#include "PartTextReader.h"
#include "UnicodeFilter.h"
#include "ZipPackage.h"

#include <new>

namespace orvel::docx {
namespace {

constexpr const char* mainPartName = "word/document.xml";

Result failure(const char* message) noexcept
{
    Result result;
    result.status = Status::Failure;
    try {
        result.error = message;
    } catch (...) {
        // Without memory for the message the status still says what happened.
    }
    return result;
}

Result extract(const std::uint8_t* data, std::size_t size)
{
    if (size > maxInputSize)
        throw detail::Failure("the file is larger than 2,147,483,647 bytes and cannot be held "
                              "in one array (size overflow)");
    detail::ZipPackage package(data, size);
    const auto index = package.find(mainPartName);
    if (!index) {
        Result result;
        result.status = Status::MissingMainPart;
        result.text = missingPartText;
        return result;
    }
    detail::PartTextReader reader;
    package.read(*index, mainPartName, [&](const std::uint8_t* piece, std::size_t n) {
        return reader.push(piece, n);
    });
    // A refused part is reported as such even when the archive stopped being read early.
    if (!reader.finish())
        throw detail::Failure(std::string(mainPartName) + ": " + reader.error());
    Result result;
    result.status = Status::Text;
    result.text = std::move(reader.text());
    result.text.resize(detail::cleanUnicodeInPlace(result.text.data(), result.text.size()));
    return result;
}

} // namespace

Result extractText(const std::uint8_t* data, std::size_t size) noexcept
{
    try {
        return extract(data, size);
    } catch (const detail::Failure& f) {
        return failure(f.what());
    } catch (const std::bad_alloc&) {
        return failure("out of memory");
    } catch (const std::exception& e) {
        return failure(e.what());
    } catch (...) {
        return failure("unexpected error while reading the document");
    }
}

} // namespace orvel::docx
