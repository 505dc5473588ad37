// orvel-docx2txt: writes the text of a Word document as UTF-8.
//
// Exit status: 0 with the document's text, 3 when the package has no word/document.xml (the
// missing-part text is written instead), 1 for anything else, with one line on standard error and
// nothing written at all: an existing OUT is left exactly as it was.

#include "DocxText.h"
#include "OrvelVersion.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int exitText = 0;
constexpr int exitFailure = 1;
constexpr int exitMissingPart = 3;

constexpr const char* usageText =
    "Usage: orvel-docx2txt FILE [OUT]\n"
    "Write the text of the Word document FILE (.docx) as UTF-8 to OUT, or to standard output\n"
    "when OUT is '-' or absent. The text of every w:t element of word/document.xml is joined\n"
    "with nothing in between; characters XML does not allow are removed.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 with the text; 3 when the document has no word/document.xml, in which case\n"
    "the text \"Impossible de lire le document (document.xml introuvable).\" is written instead;\n"
    "1 on any error, reported on standard error, with nothing written.\n";

// An error for standard error, already worded; the tool adds its name and the file.
struct Error {
    std::string message;
};

std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// The bytes of one input file: mapped when it is a regular file, read otherwise. Unmapped on exit.
class InputBytes {
public:
    explicit InputBytes(const char* path)
    {
        fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            throw Error{systemError("cannot open")};
        struct stat st;
        if (::fstat(fd_, &st) != 0)
            throw Error{systemError("cannot read")};
        if (S_ISDIR(st.st_mode))
            throw Error{"cannot read: Is a directory"};
        if (S_ISREG(st.st_mode)) {
            size_ = static_cast<std::size_t>(st.st_size);
            // A file too large for the engine is still mapped (nothing is read) so that the
            // engine gives its own size error.
            if (size_ > 0) {
                void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
                if (p == MAP_FAILED)
                    throw Error{systemError("cannot read")};
                map_ = p;
                data_ = static_cast<const std::uint8_t*>(p);
            }
            return;
        }
        // Pipes and devices: read until the end, or until one byte past what the engine accepts.
        std::uint8_t piece[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, piece, sizeof piece);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw Error{systemError("cannot read")};
            if (n == 0)
                break;
            buffer_.insert(buffer_.end(), piece, piece + n);
            if (buffer_.size() > orvel::docx::maxInputSize)
                break;
        }
        data_ = buffer_.data();
        size_ = buffer_.size();
    }
    ~InputBytes()
    {
        if (map_ != nullptr)
            ::munmap(map_, size_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    int fd_ = -1;
    void* map_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::vector<std::uint8_t> buffer_;
};

// Writes the UTF-8 of text[from, to) at out, which has room for four bytes per unit, and returns
// the end of what it wrote. The engine's text holds no lone surrogate; one would still come out as
// U+FFFD. *from is left where it stopped: a pair is never split between two calls.
char* encodeUtf8(std::u16string_view text, std::size_t& from, std::size_t to, char* out)
{
    std::size_t i = from;
    while (i < to) {
#if defined(__SSE2__)
        // Runs of ASCII go eight units at a time.
        const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
        while (to - i >= 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), _mm_setzero_si128())) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
            out += 8;
            i += 8;
        }
        if (i == to)
            break;
#endif
        char32_t c = text[i++];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    from = i;
    return out;
}

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Error{systemError("cannot write")};
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Writes text as UTF-8 in pieces, so that no second copy of a large text is ever held.
void writeUtf8(int fd, std::u16string_view text)
{
    constexpr std::size_t unitsPerPiece = 64 * 1024;
    // Four bytes per unit, plus room for the second unit of a pair that ends a piece.
    std::vector<char> piece(4 * unitsPerPiece + 4);
    for (std::size_t at = 0; at < text.size();) {
        const char* end = encodeUtf8(text, at, std::min(text.size(), at + unitsPerPiece), piece.data());
        writeAll(fd, std::string_view(piece.data(), static_cast<std::size_t>(end - piece.data())));
    }
}

// Writes text as UTF-8 to path. A regular file (or a new one) is replaced whole through a temporary file
// and a rename, so that a failed write never leaves it half-written; anything else (a device, a
// pipe, a link) is written through.
void writeFile(const std::string& path, std::u16string_view text)
{
    struct stat st;
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            throw Error{systemError("cannot open " + path)};
        try {
            writeUtf8(fd, text);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (::close(fd) != 0)
            throw Error{systemError("cannot write " + path)};
        return;
    }
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw Error{systemError("cannot create " + path)};
    auto fail = [&](const std::string& what) {
        const Error error{systemError(what)};
        ::close(fd);
        ::unlink(temp.c_str());
        throw error;
    };
    // Keep the mode of the file being replaced, or give a new one the usual mode under the umask.
    mode_t mode = st.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        fail("cannot create " + path);
    try {
        writeUtf8(fd, text);
    } catch (const Error& e) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw Error{e.message + " (" + path + ")"};
    }
    if (::fsync(fd) != 0)
        fail("cannot write " + path);
    if (::close(fd) != 0) {
        const Error error{systemError("cannot write " + path)};
        ::unlink(temp.c_str());
        throw error;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const Error error{systemError("cannot replace " + path)};
        ::unlink(temp.c_str());
        throw error;
    }
}

int run(int argc, char** argv)
{
    std::vector<std::string> operands;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsDone && (arg == "--help" || arg == "-h")) {
            writeAll(STDOUT_FILENO, usageText);
            return exitText;
        }
        if (!optionsDone && arg == "--version") {
            writeAll(STDOUT_FILENO, "orvel-docx2txt " ORVEL_VERSION "\n" ORVEL_LICENSE_NOTICE);
            return exitText;
        }
        if (!optionsDone && arg == "--") {
            optionsDone = true;
            continue;
        }
        if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "orvel-docx2txt: unknown option '%s' (try --help)\n", argv[i]);
            return exitFailure;
        }
        operands.emplace_back(arg);
    }
    if (operands.empty() || operands.size() > 2) {
        std::fputs("orvel-docx2txt: usage: orvel-docx2txt FILE [OUT] (try --help)\n", stderr);
        return exitFailure;
    }
    const std::string& input = operands[0];
    const std::string output = operands.size() == 2 ? operands[1] : "-";

    orvel::docx::Result result;
    try {
        const InputBytes bytes(input.c_str());
        result = orvel::docx::extractText(bytes.data(), bytes.size());
    } catch (const Error& e) {
        std::fprintf(stderr, "orvel-docx2txt: %s: %s\n", input.c_str(), e.message.c_str());
        return exitFailure;
    }
    if (result.status == orvel::docx::Status::Failure) {
        std::fprintf(stderr, "orvel-docx2txt: %s: %s\n", input.c_str(), result.error.c_str());
        return exitFailure;
    }
    try {
        if (output == "-")
            writeUtf8(STDOUT_FILENO, result.text);
        else
            writeFile(output, result.text);
    } catch (const Error& e) {
        std::fprintf(stderr, "orvel-docx2txt: %s\n", e.message.c_str());
        return exitFailure;
    }
    return result.status == orvel::docx::Status::MissingMainPart ? exitMissingPart : exitText;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe is an ordinary write error here, reported and turned into exit status 1.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const Error& e) {
        std::fprintf(stderr, "orvel-docx2txt: %s\n", e.message.c_str());
    } catch (const std::bad_alloc&) {
        std::fputs("orvel-docx2txt: out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orvel-docx2txt: %s\n", e.what());
    }
    return exitFailure;
}
