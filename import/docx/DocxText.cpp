// SPDX-License-Identifier: GPL-3.0-or-later
#include "docx/DocxText.h"
#include "Failure.h"
#include "MainPartReader.h"
#include "PackageArchive.h"
#include "PartTextReader.h"
#include "PieceQueue.h"
#include "TextBuilder.h"
#include "TextOutput.h"
#include "TextDecoder.h"
#include "TextRunCollector.h"
#include "DocumentParts.h"
#include "ListNumbering.h"
#include "Relationships.h"
#include "SmallPartParser.h"
#include "StyleSheet.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>

#include <sys/stat.h>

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

void checkSize(std::size_t size)
{
    if (size > maxInputSize)
        throw detail::Failure("the file is larger than 2,147,483,647 bytes and cannot be held "
                              "in one array (size overflow)");
}

// The routine's text as UTF-16, held whole: the page takes it as one string.
Result extract16(const std::uint8_t* data, std::size_t size, TextForm form)
{
    checkSize(size);
    detail::PackageArchive package(data, size);
    const auto index = package.find(mainPartName);
    Result result;
    if (!index) {
        result.status = Status::MissingMainPart;
        result.text = missingPartText;
        return result;
    }
    auto read = [&](detail::TextBuilder<std::u16string>&& builder) {
        builder.expectBytes(package.declaredSize(*index));
        readOnTwoThreads(package, *index, builder, form, ChangeView::Accepted);
        result.status = Status::Text;
        result.text = builder.take();
    };
    if (form == TextForm::Joined) {
        read(detail::TextBuilder<std::u16string>(textLimit));
    } else {
        detail::DocumentParts parts(package, TextOptions{}, false);
        read(detail::TextBuilder<std::u16string>(textLimit, parts.styles(), parts.numbering()));
    }
    return result;
}

// Collects a streamed text whole, for the callers that want one string.
class StringWriter final : public TextWriter {
public:
    explicit StringWriter(std::string& text) : text_(text) {}
    bool write(std::string_view utf8) override
    {
        text_.append(utf8);
        return true;
    }

private:
    std::string& text_;
};

// Stands between the engine and the caller's writer, so that a refusal is told from a failure
// whatever it passed through on its way out.
class StopWatch final : public TextWriter {
public:
    explicit StopWatch(TextWriter& writer) : writer_(writer) {}
    bool write(std::string_view utf8) override
    {
        if (writer_.write(utf8))
            return true;
        stopped = true;
        return false;
    }
    bool stopped = false;

private:
    TextWriter& writer_;
};

// One extraction of UTF-8 text from package to writer, in the form and with the parts options
// ask for; whole, when not null, is the string writer writes to, reserved for the text.
WriteResult write8(const detail::PackageArchive& package, const TextOptions& options,
                   TextWriter& writer, std::string* whole)
{
    WriteResult result;
    const bool json = options.form == TextForm::Readable && options.json;
    const auto index = package.find(mainPartName);
    if (!index) {
        result.status = Status::MissingMainPart;
        // A pipeline reading JSON still gets JSON, in the shape of a document's.
        if (json)
            detail::handOn(writer, "{\"metadata\":{},\"paragraphs\":[],\"missingMainPart\":\"" +
                                       std::string(missingPartTextUtf8) + "\"}\n");
        else
            detail::handOn(writer, missingPartTextUtf8);
        return result;
    }
    if (whole != nullptr) {
        // Text is never longer than the markup it comes from (save nested copies, which the limit
        // bounds), JSON never twice as long: reserving by the part's size keeps the peak at the
        // result instead of twice it, and untouched reserved pages cost nothing.
        const std::size_t declared = package.declaredSize(*index);
        whole->reserve(json ? std::min<std::size_t>(2 * declared, std::size_t(1) << 31)
                            : std::min(declared, 3 * textLimit));
    }
    if (json) {
        detail::DocumentParts parts(package, options, true);
        parts.json(*index, writer);
        result.warnings = parts.takeWarnings();
        result.status = Status::Text;
        return result;
    }
    if (options.form == TextForm::Joined) {
        detail::TextBuilder<std::string> builder(0);
        builder.writeTo(writer);
        readOnTwoThreads(package, *index, builder, TextForm::Joined, ChangeView::Accepted);
        builder.finish();
        result.status = Status::Text;
        return result;
    }
    detail::DocumentParts parts(package, options, false);
    // Headers come first, yet the sections that name them are found as the part is read.
    parts.findSections(*index);
    detail::handOn(writer, parts.leading());
    detail::TextBuilder<std::string> builder(0, parts.styles(), parts.numbering(), parts.references());
    builder.writeTo(writer);
    readOnTwoThreads(package, *index, builder, TextForm::Readable, options.changes);
    builder.finish();
    detail::handOn(writer, parts.trailing());
    result.warnings = parts.takeWarnings();
    result.status = Status::Text;
    return result;
}

// Runs extraction (which returns Outcome) and turns whatever it throws into a failure.
template <typename Outcome, typename F> Outcome guarded(F&& extraction) noexcept
{
    try {
        return extraction();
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

// A streamed extraction from the archive open() gives, told from one the writer stopped.
template <typename Open>
WriteResult streamed(Open&& open, const TextOptions& options, TextWriter& writer, std::string* whole) noexcept
{
    StopWatch watch(writer);
    WriteResult result = guarded<WriteResult>([&] {
        const detail::PackageArchive package = open();
        return write8(package, options, watch, whole);
    });
    if (watch.stopped) {
        result = WriteResult{};
        result.stopped = true;
    }
    return result;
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
    return guarded<Result>([&] { return extract16(data, size, form); });
}

Utf8Result extractUtf8Text(const std::uint8_t* data, std::size_t size, TextForm form) noexcept
{
    TextOptions options;
    options.form = form;
    return extractUtf8Text(data, size, options);
}

Utf8Result extractUtf8Text(const std::uint8_t* data, std::size_t size,
                           const TextOptions& options) noexcept
{
    Utf8Result result;
    StringWriter writer(result.text);
    WriteResult written = streamed(
        [&] {
            checkSize(size);
            return detail::PackageArchive(data, size);
        },
        options, writer, &result.text);
    result.status = written.status;
    result.error = std::move(written.error);
    result.warnings = std::move(written.warnings);
    // A failed extraction gives no text, not the part made before the failure.
    if (result.status == Status::Failure)
        std::string().swap(result.text);
    return result;
}

WriteResult writeUtf8Text(const std::uint8_t* data, std::size_t size, const TextOptions& options,
                          TextWriter& writer) noexcept
{
    return streamed(
        [&] {
            checkSize(size);
            return detail::PackageArchive(data, size);
        },
        options, writer, nullptr);
}

WriteResult writeUtf8Text(int fd, const TextOptions& options, TextWriter& writer) noexcept
{
    return streamed(
        [&] {
            struct stat st;
            if (::fstat(fd, &st) != 0)
                throw detail::Failure(std::string("cannot read: ") + std::strerror(errno));
            if (!S_ISREG(st.st_mode))
                throw detail::Failure("cannot read: not a regular file");
            const auto size = static_cast<std::uint64_t>(st.st_size);
            checkSize(size > maxInputSize ? maxInputSize + std::size_t(1) : std::size_t(size));
            return detail::PackageArchive(fd, static_cast<std::size_t>(size));
        },
        options, writer, nullptr);
}

} // namespace orvel::docx
