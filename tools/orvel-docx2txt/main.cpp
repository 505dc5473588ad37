// SPDX-License-Identifier: GPL-3.0-or-later
// orvel-docx2txt: writes the text of Word documents as UTF-8.
//
// Exit status: 0 with the document's text, 3 when the package has no word/document.xml (the
// missing-part text is written instead), 1 for anything else, with one line on standard error:
// an existing OUT is left exactly as it was, and standard output gets nothing unless the failure
// comes after a first megabyte of text went out, which the line then says. 2 for a command line
// it cannot follow.
//
// The text is written as it is made, a bounded piece at a time, and a document in a regular file
// is read where it lies: memory stays the same whatever the document's size.

#include "docx/DocxText.h"
#include "OrvelVersion.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <libintl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The umask, read once before any thread starts: reading it means setting it, and the batch
// writes files on several threads at once.
const mode_t processUmask = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}();

constexpr int exitText = 0;
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;
constexpr int exitMissingPart = 3;

constexpr const char* messageDomain = "orvel-docx2txt";

// The text in the user's language when the tool has a catalogue for it, english itself otherwise.
[[gnu::format_arg(1)]] const char* tr(const char* english)
{
    return ::dgettext(messageDomain, english);
}

// A printf pattern filled in; a translated one may take its arguments in another order (%2$s).
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string out(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0)
        std::vsnprintf(out.data(), out.size() + 1, pattern, again);
    va_end(again);
    return out;
}

// Where the catalogues are: beside the binary as installed (ORVEL_DOCX2TXT_LOCALE_FROM_BIN leads
// from its folder to them), which the build tree repeats, so that a build speaks before it is
// installed; the install folder itself when the binary cannot be found.
std::string catalogueFolder()
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof self)
        return ORVEL_DOCX2TXT_LOCALE_DIR;
    const std::string binary(self, static_cast<std::size_t>(n));
    return binary.substr(0, binary.rfind('/') + 1) + ORVEL_DOCX2TXT_LOCALE_FROM_BIN;
}

// Messages in the locale's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), in its character set.
// Only these two categories follow the locale: the text written is the same under every locale.
void setUpMessages()
{
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    ::bindtextdomain(messageDomain, catalogueFolder().c_str());
}

std::string usageText()
{
    std::string text = tr("Usage: orvel-docx2txt [OPTION...] FILE [OUT]\n"
                          "       orvel-docx2txt [OPTION...] -d DIR FILE...\n"
                          "Write the text of the Word document FILE (.docx) as UTF-8 to OUT, or to standard output\n"
                          "when OUT is '-' or absent. FILE '-' reads the document from standard input.\n");
    text += '\n';
    text += tr("The text is readable: paragraphs end with a line feed, tabs and breaks inside runs become\n"
               "tabs and line feeds, and each text box is read once. List paragraphs start with their\n"
               "number or bullet and a tab, indented two spaces a level; a table row is one line of its\n"
               "cells separated by tabs. Tracked changes are shown accepted. Characters XML does not allow\n"
               "are removed.\n");
    text += '\n';
    // TRANSLATORS: the options, 'accept', 'reject', "missingMainPart" and the marks the text gets
    // ([1], [i], [N], [comment N, AUTHOR]) stay as they are; the names in capitals (FILE, OUT, DIR,
    // NAME, VIEW) are the ones the other texts use; keep the descriptions in their column.
    text += tr("  -d, --output-dir DIR  convert every FILE to DIR/NAME.txt, NAME being FILE's name without\n"
               "                        .docx; several documents at once on all processors, going on past\n"
               "                        failures; a progress line on a terminal\n"
               "      --joined          write the text of every w:t element joined with nothing in between\n"
               "                        (no line breaks), as the editor's Word routine gives it\n"
               "      --headers         write the headers before the text and the footers after it\n"
               "      --notes           write the footnotes and endnotes after the text, each after its\n"
               "                        number, and mark them in the text as [1] (endnotes [i])\n"
               "      --comments        write the comments after the text as [comment N, AUTHOR] text,\n"
               "                        and mark them in the text as [N]\n"
               "      --changes=VIEW    show tracked changes accepted (VIEW 'accept', the default) or as\n"
               "                        before them ('reject')\n"
               "      --json            write one JSON object per document: metadata, paragraphs with\n"
               "                        style, heading level, list label and runs, tables as rows of\n"
               "                        cells; with -d, DIR/NAME.json. Without word/document.xml\n"
               "                        the object's \"missingMainPart\" holds the text of exit\n"
               "                        status 3\n"
               "      --force           replace OUT even when it is not a text file this tool could have\n"
               "                        written (a Word document, a binary file) or is a device\n"
               "  -h, --help            show this help and exit\n"
               "      --version         show the version and exit\n");
    text += '\n';
    text += tr("OUT is never changed in place: the text goes to a new file in OUT's folder, which then\n"
               "replaces OUT (through symbolic links, at the file they point to). OUT is refused when it\n"
               "is FILE itself, a folder, or (without --force) not a text file.\n");
    text += '\n';
    text += tr("The text is written as it is read, in the same memory whatever the document's size.\n"
               "Standard output gets nothing before a first megabyte of text or the document's end.\n");
    text += '\n';
    // TRANSLATORS: %s is the text written for such a document, the same in every language.
    text += format(tr("Exit status: 0 with the text; 3 when the document has no word/document.xml, in which case\n"
                      "the text \"%s\" is written instead;\n"
                      "1 on any error, reported in one line on standard error, with nothing written (but for the\n"
                      "start of a large text on standard output, which the line then says is incomplete); 2 for a\n"
                      "wrong command line. With -d, the worst status of all the documents. A part asked for that\n"
                      "is missing or damaged is skipped with a warning on standard error; the text is still\n"
                      "written.\n"),
                   std::string(orvel::docx::missingPartTextUtf8).c_str());
    return text;
}

// An error for standard error, already worded; the tool adds its name and the file.
struct Error {
    std::string message;
};

std::string systemError(const std::string& what, int error = errno)
{
    return what + ": " + std::strerror(error);
}

// A name as it may be shown inside a one-line message: control characters escaped.
std::string shown(std::string_view name)
{
    std::string out;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '\\') {
            static const char digits[] = "0123456789abcdef";
            out += c == '\\' ? std::string("\\\\") : std::string("\\x") + digits[b >> 4] + digits[b & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close is seen; returns its errno or 0.
    int close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// One document: a regular file is left where it is, for the engine to read in place with pread()
// (a file truncated meanwhile gives fewer bytes, never a signal, as a mapping would); anything else
// (a pipe, a terminal) is read whole with read().
struct Input {
    FileDescriptor file; // the open regular file, read in place
    int inPlace = -1;    // the descriptor read in place, or -1 when bytes holds the document
    std::vector<std::uint8_t> bytes;
    struct stat identity {};
    bool regular = false;
};

Input readInput(const std::string& path)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw Error{systemError(tr("cannot open"))};
    FileDescriptor owner(standardInput ? -1 : fd);
    Input input;
    if (::fstat(fd, &input.identity) != 0)
        throw Error{systemError(tr("cannot read"))};
    if (S_ISDIR(input.identity.st_mode))
        throw Error{systemError(tr("cannot read"), EISDIR)};
    input.regular = S_ISREG(input.identity.st_mode);
    // A file that says it is empty may still give bytes (as some kernel files do): read it. So is
    // standard input that was read from before: the document starts where it was left.
    if (input.regular && input.identity.st_size > 0 &&
        (!standardInput || ::lseek(fd, 0, SEEK_CUR) == 0)) {
        input.inPlace = fd;
        input.file = std::move(owner);
        return input;
    }
    // Until the end, or until one byte past what the engine accepts.
    std::size_t piece = 1 << 16;
    for (;;) {
        const std::size_t at = input.bytes.size();
        if (input.bytes.capacity() == at)
            input.bytes.reserve(std::max(input.bytes.capacity() * 2, at + piece));
        input.bytes.resize(input.bytes.capacity());
        const ssize_t n = ::read(fd, input.bytes.data() + at, input.bytes.size() - at);
        if (n < 0 && errno == EINTR) {
            input.bytes.resize(at);
            continue;
        }
        if (n < 0) {
            const int error = errno;
            input.bytes.clear();
            throw Error{systemError(tr("cannot read"), error)};
        }
        input.bytes.resize(at + static_cast<std::size_t>(n));
        if (n == 0 || input.bytes.size() > orvel::docx::maxInputSize)
            break;
    }
    return input;
}

// The document's text to writer, the engine reading a regular file in place; it checks the size
// before it looks at any byte.
orvel::docx::WriteResult convert(const Input& input, const orvel::docx::TextOptions& options,
                                 orvel::docx::TextWriter& writer)
{
    if (input.inPlace >= 0)
        return orvel::docx::writeUtf8Text(input.inPlace, options, writer);
    return orvel::docx::writeUtf8Text(input.bytes.data(), input.bytes.size(), options, writer);
}

void printError(const std::string& message);

std::mutex warningMutex;

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Error{systemError(tr("cannot write"))};
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names, through every symbolic link, even when that file does not
// exist yet (a dangling link names the file it would create).
std::string resolveLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            throw Error{systemError(format(tr("cannot follow the link %s"), shown(path).c_str()))};
        target.resize(static_cast<std::size_t>(n));
        path = target[0] == '/' ? target : folderOf(path) + "/" + target;
    }
    throw Error{systemError(format(tr("cannot follow the link %s"), shown(path).c_str()), ELOOP)};
}

// Whether the first bytes of a file could be this tool's output: UTF-8 without NUL.
bool looksLikeText(int fd)
{
    unsigned char sample[65536];
    std::size_t size = 0;
    while (size < sizeof sample) {
        const ssize_t n = ::read(fd, sample + size, sizeof sample - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size += static_cast<std::size_t>(n);
    }
    const bool whole = size < sizeof sample;
    for (std::size_t i = 0; i < size;) {
        const unsigned char b = sample[i];
        if (b == 0)
            return false;
        if (b < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (length == 0)
            return false;
        if (size - i < length)
            return !whole; // cut by the sample's end
        for (std::size_t k = 1; k < length; ++k)
            if ((sample[i + k] & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

struct OutputRules {
    bool force = false;
};

// Where one document's text goes as the engine makes it: standard output, or a file written
// without ever changing it in place (a new file in the target's own folder, flushed to disk, then
// renamed over the target, so that a failure at any point leaves the old contents whole). Nothing
// is opened before the first piece of text, so that a document that fails early touches nothing.
// An error on the way is kept, not raised: the engine reads on to its own verdict, which comes
// first, exactly as if the text had been written after it.
class Output final : public orvel::docx::TextWriter {
public:
    // Standard output.
    Output() : kind_(Kind::Direct) {}
    // The file path, refused when it is the input itself, a folder, or (unless forced) something
    // this tool could not have written.
    Output(const std::string& path, const Input& input, const OutputRules& rules)
        : path_(path), input_(&input), rules_(rules), kind_(Kind::Unopened)
    {
    }
    ~Output() override { abandon(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool write(std::string_view text) override
    {
        if (error_.empty()) {
            try {
                put(text);
            } catch (const Error& e) {
                error_ = e.message;
            }
        }
        return true;
    }

    // The document's text is whole: everything held goes out, and a new file replaces the target.
    void finish()
    {
        if (kind_ == Kind::Unopened && error_.empty())
            write({});
        if (!error_.empty())
            throw Error{error_};
        if (!held_.empty())
            flushHeld();
        if (kind_ == Kind::Device) {
            if (const int error = fd_.close())
                throw Error{systemError(format(tr("cannot write %s"), shown(path_).c_str()), error)};
            return;
        }
        if (kind_ != Kind::Temporary)
            return;
        if (::fsync(fd_.get()) != 0)
            fail(format(tr("cannot write %s"), shown(path_).c_str()), errno);
        if (const int error = fd_.close()) {
            ::unlink(temp_.c_str());
            temp_.clear();
            throw Error{systemError(format(tr("cannot write %s"), shown(path_).c_str()), error)};
        }
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            const int error = errno;
            ::unlink(temp_.c_str());
            temp_.clear();
            throw Error{systemError(format(tr("cannot replace %s"), shown(path_).c_str()), error)};
        }
        temp_.clear();
    }

    // The document failed: the new file goes, the target stays as it was.
    void abandon() noexcept
    {
        held_ = {};
        if (!temp_.empty()) {
            fd_.close();
            ::unlink(temp_.c_str());
            temp_.clear();
        }
    }

    // Where text went that cannot be taken back, for the failure's message; empty when none did.
    std::string partial() const
    {
        if (!wroteThrough_)
            return {};
        return kind_ == Kind::Device ? shown(path_) : std::string(tr("standard output"));
    }

private:
    enum class Kind {
        Unopened,  // a file, before the first piece
        Temporary, // the new file beside the target
        Device,    // a device or a pipe named as OUT (--force), written to
        Direct,    // standard output
    };
    // Standard output and devices hold back the first piece of this size, so that a document that
    // fails before making that much text writes nothing, as one that fails early always did.
    static constexpr std::size_t holdBack = std::size_t(1) << 20;

    void put(std::string_view text)
    {
        if (kind_ == Kind::Unopened)
            open();
        if (kind_ == Kind::Temporary) {
            writeTemporary(text);
            return;
        }
        if (!wroteThrough_) {
            // Room for the engine's last piece past the mark, so that the buffer never doubles.
            if (held_.capacity() < holdBack)
                held_.reserve(holdBack + (std::size_t(1) << 18));
            held_.append(text);
            if (held_.size() >= holdBack)
                flushHeld();
            return;
        }
        writeAll(destination(), text);
    }

    int destination() const { return kind_ == Kind::Direct ? STDOUT_FILENO : fd_.get(); }

    void flushHeld()
    {
        wroteThrough_ = true;
        writeAll(destination(), held_);
        held_ = {};
    }

    void writeTemporary(std::string_view text)
    {
        try {
            writeAll(fd_.get(), text);
        } catch (const Error& e) {
            throw Error{e.message + " (" + shown(path_) + ")"};
        }
    }

    [[noreturn]] void fail(const std::string& what, int error)
    {
        fd_.close();
        ::unlink(temp_.c_str());
        temp_.clear();
        throw Error{systemError(what, error)};
    }

    void open()
    {
        target_ = resolveLinks(path_);
        struct stat st;
        const bool exists = ::stat(target_.c_str(), &st) == 0;
        if (exists) {
            if (st.st_dev == input_->identity.st_dev && st.st_ino == input_->identity.st_ino)
                throw Error{format(tr("refusing to write %s: it is the document being read"), shown(path_).c_str())};
            if (S_ISDIR(st.st_mode))
                throw Error{format(tr("refusing to write %s: it is a folder"), shown(path_).c_str())};
            if (!S_ISREG(st.st_mode)) {
                if (!rules_.force)
                    throw Error{format(tr("refusing to write %s: it is not a regular file (use --force to write to it)"),
                                       shown(path_).c_str())};
                // A device or a pipe cannot be replaced by a file: it is written to.
                fd_ = FileDescriptor(::open(target_.c_str(), O_WRONLY | O_CLOEXEC));
                if (fd_.get() < 0)
                    throw Error{systemError(format(tr("cannot open %s"), shown(path_).c_str()))};
                kind_ = Kind::Device;
                return;
            }
            if (!rules_.force) {
                FileDescriptor fd(::open(target_.c_str(), O_RDONLY | O_CLOEXEC));
                if (fd.get() >= 0 && !looksLikeText(fd.get()))
                    throw Error{format(tr("refusing to replace %s: it is not a text file (use --force to replace it)"),
                                       shown(path_).c_str())};
            }
        }
        // A short name, so that the longest target name still leaves room for it in the folder.
        std::string temp = folderOf(target_) + "/.orvel-XXXXXX";
        fd_ = FileDescriptor(::mkstemp(temp.data()));
        if (fd_.get() < 0)
            throw Error{systemError(format(tr("cannot create a file beside %s"), shown(path_).c_str()))};
        temp_ = temp;
        kind_ = Kind::Temporary;
        // Keep the mode of the file being replaced, or give a new one the usual mode under the umask.
        mode_t mode = st.st_mode & 07777;
        if (!exists)
            mode = 0666 & ~processUmask;
        if (::fchmod(fd_.get(), mode) != 0)
            fail(format(tr("cannot create %s"), shown(path_).c_str()), errno);
    }

    std::string path_;
    const Input* input_ = nullptr;
    OutputRules rules_;
    FileDescriptor fd_;
    Kind kind_;
    std::string target_;
    std::string temp_; // the new file, while it exists
    std::string held_;
    bool wroteThrough_ = false; // text went to standard output or a device
    std::string error_;
};

int statusOf(orvel::docx::Status status)
{
    return status == orvel::docx::Status::MissingMainPart ? exitMissingPart : exitText;
}

// The worse of two exit statuses: a failure over a missing part over text.
int worse(int a, int b)
{
    auto rank = [](int status) { return status == exitFailure ? 2 : status == exitMissingPart ? 1 : 0; };
    return rank(b) > rank(a) ? b : a;
}

// One document to one output ("-" for standard output); the failure line, if any, in message.
int convertOne(const std::string& file, const std::string& out,
               const orvel::docx::TextOptions& options, const OutputRules& rules, std::string& message)
{
    Input input;
    try {
        input = readInput(file);
    } catch (const Error& e) {
        message = shown(file) + ": " + e.message;
        return exitFailure;
    }
    std::optional<Output> output;
    if (out == "-")
        output.emplace();
    else
        output.emplace(out, input, rules);
    const orvel::docx::WriteResult result = convert(input, options, *output);
    if (result.status == orvel::docx::Status::Failure) {
        output->abandon();
        message = shown(file) + ": " + result.error;
        if (const std::string where = output->partial(); !where.empty())
            message = format(tr("%s; the text already written to %s is incomplete"), message.c_str(), where.c_str());
        return exitFailure;
    }
    if (!result.warnings.empty()) {
        const std::lock_guard lock(warningMutex);
        for (const std::string& warning : result.warnings)
            printError(format(tr("%s: warning: %s"), shown(file).c_str(), shown(warning).c_str()));
    }
    try {
        output->finish();
    } catch (const Error& e) {
        message = e.message;
        return exitFailure;
    }
    return statusOf(result.status);
}

void printError(const std::string& message)
{
    std::fprintf(stderr, "orvel-docx2txt: %s\n", message.c_str());
}

// The output name for a document in batch mode: its own name, .docx (any case) replaced by
// extension (.txt or .json).
std::string outputName(const std::string& file, const char* extension)
{
    std::string name = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    if (name.size() > 5) {
        std::string ending = name.substr(name.size() - 5);
        std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ending == ".docx")
            name.resize(name.size() - 5);
    }
    return name + extension;
}

// Every document to DIR/NAME.txt on all processors; one line per failure; the worst status.
int convertBatch(const std::string& dir, const std::vector<std::string>& files,
                 const orvel::docx::TextOptions& options, const OutputRules& rules)
{
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) {
        printError(systemError(format(tr("cannot write to %s"), shown(dir).c_str())));
        return exitFailure;
    }
    if (!S_ISDIR(st.st_mode)) {
        printError(systemError(format(tr("cannot write to %s"), shown(dir).c_str()), ENOTDIR));
        return exitFailure;
    }
    // Two documents of one name would write one file: the later ones are refused, in order.
    std::vector<std::string> outputs;
    std::vector<std::string> clash(files.size());
    std::set<std::string> taken;
    for (std::size_t i = 0; i < files.size(); ++i) {
        outputs.push_back(dir + "/" + outputName(files[i], options.json ? ".json" : ".txt"));
        if (files[i] == "-")
            clash[i] = std::string("-: ") + tr("standard input cannot be read in a batch");
        else if (!taken.insert(outputs[i]).second)
            clash[i] = format(tr("%s: another document of the batch is written to %s"), shown(files[i]).c_str(),
                              shown(outputs[i]).c_str());
    }

    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    int worst = exitText;
    bool progressShown = false;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    auto clearProgress = [&] {
        if (progressShown)
            std::fputs("\r\x1b[K", stderr);
        progressShown = false;
    };
    auto work = [&] {
        for (;;) {
            const std::size_t i = next.fetch_add(1);
            if (i >= files.size())
                return;
            std::string message = clash[i];
            const int status = message.empty() ? convertOne(files[i], outputs[i], options, rules, message)
                                               : exitFailure;
            const std::lock_guard lock(mutex);
            if (status == exitFailure) {
                clearProgress();
                printError(message);
            }
            worst = worse(worst, status);
            ++done;
            finished.notify_all();
        }
    };
    const std::size_t workers =
        std::max<std::size_t>(1, std::min<std::size_t>(files.size(), std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i)
        threads.emplace_back(work);
    {
        // A progress line only for a person watching, and only once the batch takes a while.
        const auto start = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex);
        while (done < files.size()) {
            finished.wait_for(lock, std::chrono::milliseconds(200));
            if (terminal && done < files.size() &&
                std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
                std::fprintf(stderr, "\rorvel-docx2txt: %s",
                             format(tr("%zu of %zu documents converted"), done, files.size()).c_str());
                std::fflush(stderr);
                progressShown = true;
            }
        }
        clearProgress();
    }
    for (std::thread& t : threads)
        t.join();
    return worst;
}

int usageError(const std::string& message)
{
    printError(format(tr("%s (try --help)"), message.c_str()));
    return exitUsage;
}

int run(int argc, char** argv)
{
    std::vector<std::string> operands;
    std::string outputDir;
    bool batch = false;
    bool optionsDone = false;
    orvel::docx::TextOptions options;
    OutputRules rules;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsDone || arg == "-" || arg.empty() || arg[0] != '-') {
            operands.emplace_back(arg);
        } else if (arg == "--") {
            optionsDone = true;
        } else if (arg == "--help" || arg == "-h") {
            writeAll(STDOUT_FILENO, usageText());
            return exitText;
        } else if (arg == "--version") {
            writeAll(STDOUT_FILENO, "orvel-docx2txt " ORVEL_VERSION "\n" ORVEL_LICENSE_NOTICE);
            return exitText;
        } else if (arg == "--joined") {
            options.form = orvel::docx::TextForm::Joined;
        } else if (arg == "--headers") {
            options.headers = true;
        } else if (arg == "--notes") {
            options.notes = true;
        } else if (arg == "--comments") {
            options.comments = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--changes=accept") {
            options.changes = orvel::docx::ChangeView::Accepted;
        } else if (arg == "--changes=reject") {
            options.changes = orvel::docx::ChangeView::Rejected;
        } else if (arg.rfind("--changes", 0) == 0) {
            return usageError(tr("--changes takes 'accept' or 'reject' (--changes=reject)"));
        } else if (arg == "--force") {
            rules.force = true;
        } else if (arg == "-d" || arg == "--output-dir") {
            if (i + 1 >= argc)
                return usageError(format(tr("%s needs a folder"), argv[i]));
            batch = true;
            outputDir = argv[++i];
        } else if (arg.rfind("--output-dir=", 0) == 0) {
            batch = true;
            outputDir = std::string(arg.substr(std::strlen("--output-dir=")));
        } else {
            return usageError(format(tr("unknown option '%s'"), shown(arg).c_str()));
        }
    }
    if (options.form == orvel::docx::TextForm::Joined &&
        (options.json || options.headers || options.notes || options.comments))
        return usageError(tr("--joined gives the routine's text only; it takes no other part and no JSON"));
    if (batch) {
        if (operands.empty())
            return usageError(tr("no document to convert"));
        return convertBatch(outputDir, operands, options, rules);
    }
    if (operands.empty())
        return usageError(tr("usage: orvel-docx2txt FILE [OUT]"));
    if (operands.size() > 2)
        return usageError(tr("usage: orvel-docx2txt FILE [OUT]; to convert several documents, use "
                             "orvel-docx2txt -d DIR FILE..."));
    std::string message;
    const int status = convertOne(operands[0], operands.size() == 2 ? operands[1] : "-", options, rules, message);
    if (status == exitFailure)
        printError(message);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe is an ordinary write error here, reported and turned into exit status 1.
    std::signal(SIGPIPE, SIG_IGN);
    setUpMessages();
    try {
        return run(argc, argv);
    } catch (const Error& e) {
        printError(e.message);
    } catch (const std::bad_alloc&) {
        printError(tr("out of memory"));
    } catch (const std::exception& e) {
        printError(e.what());
    }
    return exitFailure;
}
