// SPDX-License-Identifier: GPL-3.0-or-later
#include "docx/DocxText.h"
#include "Failure.h"
#include "MainPartReader.h"
#include "PackageArchive.h"
#include "PartTextReader.h"
#include "PieceQueue.h"
#include "TextBuilder.h"
#include "TextDecoder.h"
#include "TextRunCollector.h"
#include "DocumentParts.h"
#include "ListNumbering.h"
#include "Relationships.h"
#include "SmallPartParser.h"
#include "StyleSheet.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>

namespace orvel::docx {
namespace {

constexpr const char* mainPartName = "word/document.xml";
constexpr std::size_t textLimit = detail::TextRunCollector::defaultTextLimit;

// The part's text on one thread: inflate, decode, parse, one piece after the other.
void readOnOneThread(const detail::PackageArchive& package, zip_uint64_t index,
                     detail::TextSink& sink, TextForm form, ChangeView view)
{
    detail::PartTextReader reader(sink, form, textLimit, view);
    package.read(index, mainPartName, [&](const std::uint8_t* piece, std::size_t n) {
        return reader.push(piece, n);
    });
    // A refused part is reported as such even when the archive stopped being read early.
    if (!reader.finish())
        throw detail::Failure(std::string(mainPartName) + ": " + reader.error());
}

// The part's text with inflating and decoding on a helper thread while this one tokenises and
// collects, so that the two costs overlap instead of adding up. Bounded: at most a few decoded
// pieces are in flight. The bytes are read once on each thread: decoded there, tokenised here.
void readOnTwoThreads(const detail::PackageArchive& package, zip_uint64_t index,
                      detail::TextSink& sink, TextForm form, ChangeView view)
{
    detail::PieceQueue queue(4);
    std::exception_ptr readError;
    auto produce = [&] {
        try {
            detail::TextDecoder decoder;
            package.read(index, mainPartName, [&](const std::uint8_t* data, std::size_t n) {
                std::string* piece = queue.acquire();
                if (piece == nullptr)
                    return false;
                piece->clear();
                decoder.decode(data, n, *piece);
                queue.publish(piece);
                return true;
            });
            if (std::string* piece = queue.acquire()) {
                piece->clear();
                decoder.finish(*piece);
                queue.publish(piece);
            }
        } catch (...) {
            readError = std::current_exception();
        }
        queue.close();
    };
    std::thread producer;
    try {
        producer = std::thread(produce);
    } catch (const std::system_error&) {
        readOnOneThread(package, index, sink, form, view);
        return;
    }
    // Whatever happens below, the producer is told to stop and is waited for before the queue,
    // the decoder's output and the archive go away.
    struct Join {
        detail::PieceQueue& queue;
        std::thread& thread;
        ~Join()
        {
            queue.stop();
            thread.join();
        }
    } join{queue, producer};

    // The collector reads the decoded pieces straight from the queue.
    detail::TextRunCollector collector(sink, form, textLimit, view);
    bool accepted = true;
    bool sawEnd = false;
    while (accepted) {
        std::string* piece = queue.next();
        if (piece == nullptr) {
            sawEnd = true;
            break;
        }
        accepted = piece->empty() || collector.push(piece->data(), piece->size());
        queue.release(piece);
    }
    queue.stop();
    // Whichever came first in the stream decides: a part refused before its end was read fails
    // for its own reason; one that ran out of input failed because the input did.
    if (sawEnd && readError)
        std::rethrow_exception(readError);
    if (!accepted || !collector.finish())
        throw detail::Failure(std::string(mainPartName) + ": " + collector.error());
}

template <typename Outcome> Outcome failure(const char* message) noexcept
{
    Outcome result;
    result.status = Status::Failure;
    try {
        result.error = message;
    } catch (...) {
        // Without memory for the message the status still says what happened.
    }
    return result;
}

// One extraction into Outcome (Result or Utf8Result), whose text type decides the builder's.
template <typename Outcome>
Outcome extract(const std::uint8_t* data, std::size_t size, const TextOptions& options)
{
    using String = decltype(Outcome::text);
    if (size > maxInputSize)
        throw detail::Failure("the file is larger than 2,147,483,647 bytes and cannot be held "
                              "in one array (size overflow)");
    detail::PackageArchive package(data, size);
    const auto index = package.find(mainPartName);
    Outcome result;
    if (!index) {
        result.status = Status::MissingMainPart;
        if constexpr (std::is_same_v<String, std::string>) {
            result.text = missingPartTextUtf8;
            // A pipeline reading JSON still gets JSON, in the shape of a document's.
            if (options.form == TextForm::Readable && options.json)
                result.text = "{\"metadata\":{},\"paragraphs\":[],\"missingMainPart\":\"" +
                              std::string(missingPartTextUtf8) + "\"}\n";
        } else {
            result.text = missingPartText;
        }
        return result;
    }
    if constexpr (std::is_same_v<String, std::string>) {
        if (options.form == TextForm::Readable && options.json) {
            detail::DocumentParts parts(package, options, true);
            result.text = parts.json(*index, package.declaredSize(*index));
            result.warnings = parts.takeWarnings();
            result.status = Status::Text;
            return result;
        }
    }
    // At most three UTF-8 bytes per UTF-16 unit of text.
    const std::size_t reserveCap = std::is_same_v<String, std::string> ? 3 * textLimit : textLimit;
    if (options.form == TextForm::Joined) {
        detail::TextBuilder<String> builder(reserveCap);
        builder.expectBytes(package.declaredSize(*index));
        readOnTwoThreads(package, *index, builder, TextForm::Joined, ChangeView::Accepted);
        result.status = Status::Text;
        result.text = builder.take();
        return result;
    }
    detail::DocumentParts parts(package, options, false);
    detail::TextBuilder<String> builder(reserveCap, parts.styles(), parts.numbering(), parts.references());
    builder.expectBytes(package.declaredSize(*index));
    readOnTwoThreads(package, *index, builder, TextForm::Readable, options.changes);
    result.status = Status::Text;
    result.text = builder.take();
    if constexpr (std::is_same_v<String, std::string>) {
        parts.surround(result.text);
        result.warnings = parts.takeWarnings();
    }
    return result;
}

template <typename Outcome>
Outcome guardedExtract(const std::uint8_t* data, std::size_t size, const TextOptions& options) noexcept
{
    try {
        return extract<Outcome>(data, size, options);
    } catch (const detail::Failure& f) {
        return failure<Outcome>(f.what());
    } catch (const std::bad_alloc&) {
        return failure<Outcome>("out of memory");
    } catch (const std::exception& e) {
        return failure<Outcome>(e.what());
    } catch (...) {
        return failure<Outcome>("unexpected error while reading the document");
    }
}

} // namespace

void detail::readMainPart(const detail::PackageArchive& package, zip_uint64_t index,
                          detail::TextSink& sink, TextForm form, ChangeView view)
{
    readOnTwoThreads(package, index, sink, form, view);
}

void detail::readStoryPart(const detail::PackageArchive& package, const std::string& name,
                           detail::TextSink& sink, ChangeView view)
{
    const auto index = package.find(name.c_str());
    if (!index)
        throw detail::Failure(name + " is missing");
    detail::PartTextReader reader(sink, TextForm::Readable, textLimit, view);
    package.read(*index, name.c_str(), [&](const std::uint8_t* piece, std::size_t n) {
        return reader.push(piece, n);
    });
    if (!reader.finish())
        throw detail::Failure(name + ": " + reader.error());
}

Result extractText(const std::uint8_t* data, std::size_t size, TextForm form) noexcept
{
    TextOptions options;
    options.form = form;
    return guardedExtract<Result>(data, size, options);
}

Utf8Result extractUtf8Text(const std::uint8_t* data, std::size_t size, TextForm form) noexcept
{
    TextOptions options;
    options.form = form;
    return guardedExtract<Utf8Result>(data, size, options);
}

Utf8Result extractUtf8Text(const std::uint8_t* data, std::size_t size,
                           const TextOptions& options) noexcept
{
    return guardedExtract<Utf8Result>(data, size, options);
}

} // namespace orvel::docx
