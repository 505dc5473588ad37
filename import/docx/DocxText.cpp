#include "DocxText.h"
#include "Failure.h"
#include "PartTextReader.h"
#include "PieceQueue.h"
#include "TextDecoder.h"
#include "TextRunCollector.h"
#include "UnicodeFilter.h"
#include "PackageArchive.h"

#include <exception>
#include <new>
#include <system_error>
#include <thread>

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

// The part's text on one thread: inflate, decode, parse, one piece after the other.
std::u16string readOnOneThread(const detail::PackageArchive& package, zip_uint64_t index)
{
    detail::PartTextReader reader;
    package.read(index, mainPartName, [&](const std::uint8_t* piece, std::size_t n) {
        return reader.push(piece, n);
    });
    // A refused part is reported as such even when the archive stopped being read early.
    if (!reader.finish())
        throw detail::Failure(std::string(mainPartName) + ": " + reader.error());
    return std::move(reader.text());
}

// The part's text with inflating and decoding on a helper thread while this one parses, so that
// the two costs overlap instead of adding up. Bounded: at most a few decoded pieces are in flight.
std::u16string readOnTwoThreads(const detail::PackageArchive& package, zip_uint64_t index)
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
        return readOnOneThread(package, index);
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

    detail::TextRunCollector collector;
    bool parsing = true;
    while (std::string* piece = queue.next()) {
        if (parsing && !piece->empty() && !collector.push(piece->data(), piece->size())) {
            parsing = false;
            queue.stop();
        }
        queue.release(piece);
    }
    // The queue is closed: the producer has finished with readError.
    if (parsing && readError)
        std::rethrow_exception(readError);
    if (!parsing || !collector.finish())
        throw detail::Failure(std::string(mainPartName) + ": " + collector.error());
    return std::move(collector.text());
}

Result extract(const std::uint8_t* data, std::size_t size)
{
    if (size > maxInputSize)
        throw detail::Failure("the file is larger than 2,147,483,647 bytes and cannot be held "
                              "in one array (size overflow)");
    detail::PackageArchive package(data, size);
    const auto index = package.find(mainPartName);
    if (!index) {
        Result result;
        result.status = Status::MissingMainPart;
        result.text = missingPartText;
        return result;
    }
    Result result;
    result.status = Status::Text;
    result.text = readOnTwoThreads(package, *index);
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
