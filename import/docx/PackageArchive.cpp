// SPDX-License-Identifier: GPL-3.0-or-later
#include "PackageArchive.h"
#include "Failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <optional>

#include <unistd.h>
#include <zlib.h>

namespace orvel::docx::detail {
namespace {

struct ErrorHolder {
    zip_error_t error;
    ErrorHolder() { zip_error_init(&error); }
    ~ErrorHolder() { zip_error_fini(&error); }
    ErrorHolder(const ErrorHolder&) = delete;
    ErrorHolder& operator=(const ErrorHolder&) = delete;
    std::string text() { return zip_error_strerror(&error); }
};

struct SourceFree {
    void operator()(zip_source_t* source) const noexcept { zip_source_free(source); }
};

struct FileClose {
    void operator()(zip_file_t* file) const noexcept { zip_fclose(file); }
};

// Large enough that the parser sees few pieces, small enough to stay in cache.
constexpr std::size_t pieceSize = 64 * 1024;

constexpr std::size_t localHeaderSize = 30;
constexpr std::uint16_t patchedDataFlag = 1u << 5;
constexpr std::uint16_t strongEncryptionFlag = 1u << 6;
constexpr std::uint16_t unicodePathField = 0x7075;

std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

PackageArchive::PackageArchive(const std::uint8_t* data, std::size_t size) : data_(data), size_(size)
{
    open();
}

PackageArchive::PackageArchive(int fd, std::size_t size) : fd_(fd), size_(size)
{
    open();
}

void PackageArchive::open()
{
    zip_error_init(&sourceError_);
    // libzip opens a zero-length source as a new, empty archive; an empty file is not one.
    if (size_ == 0)
        throw Failure("not a ZIP archive: the file is empty");
    ErrorHolder error;
    std::unique_ptr<zip_source_t, SourceFree> source(
        zip_source_function_create(&sourceCallback, this, &error.error));
    if (!source)
        throw Failure("cannot read the file: " + error.text());
    archive_ = zip_open_from_source(source.get(), ZIP_RDONLY, &error.error);
    if (archive_ == nullptr)
        throw Failure("not a readable ZIP archive: " + error.text());
    // The archive owns the source from here on.
    source.release();
}

PackageArchive::~PackageArchive()
{
    zip_discard(archive_);
    zip_error_fini(&sourceError_);
}

zip_int64_t PackageArchive::sourceCallback(void* self, void* data, zip_uint64_t length,
                                           zip_source_cmd_t command)
{
    auto* a = static_cast<PackageArchive*>(self);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        a->position_ = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const std::int64_t n = a->readAt(a->position_, static_cast<std::uint8_t*>(data),
                                         static_cast<std::size_t>(std::min<zip_uint64_t>(length, a->size_)));
        if (n < 0) {
            zip_error_set(&a->sourceError_, ZIP_ER_READ, errno);
            return -1;
        }
        a->position_ += static_cast<zip_uint64_t>(n);
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &a->sourceError_);
        if (st == nullptr)
            return -1;
        zip_stat_init(st);
        st->size = a->size_;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&a->sourceError_, data, length);
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t at = zip_source_seek_compute_offset(a->position_, a->size_, data, length,
                                                              &a->sourceError_);
        if (at < 0)
            return -1;
        a->position_ = static_cast<zip_uint64_t>(at);
        if (a->openingEntry_) {
            a->localHeader_ = a->position_;
            a->openingEntry_ = false;
        }
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(a->position_);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                                              -1);
    default:
        zip_error_set(&a->sourceError_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

std::int64_t PackageArchive::readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) const noexcept
{
    if (offset >= size_)
        return 0;
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - offset));
    if (data_ != nullptr) {
        std::memcpy(buffer, data_ + offset, n);
        return static_cast<std::int64_t>(n);
    }
    // A file that shrank meanwhile gives fewer bytes, which libzip reports as a damaged archive.
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd_, buffer + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

const std::uint8_t* PackageArchive::bytesAt(std::uint64_t offset, std::size_t n,
                                            std::vector<std::uint8_t>& scratch) const
{
    if (offset > size_ || size_ - offset < n)
        return nullptr;
    if (data_ != nullptr)
        return data_ + offset;
    scratch.resize(n);
    if (readAt(offset, scratch.data(), n) != static_cast<std::int64_t>(n))
        return nullptr;
    return scratch.data();
}

std::optional<zip_uint64_t> PackageArchive::find(const char* name) const
{
    // An exact match of the entry's name: no case folding, no directory stripping. libzip gives
    // each entry the name its central directory records, except that an Info-ZIP Unicode Path
    // field whose CRC matches the recorded name takes the recorded name's place (as readers of
    // that field should): such an entry is found under the path the field gives.
    const zip_int64_t index = zip_name_locate(archive_, name, ZIP_FL_ENC_RAW);
    if (index < 0)
        return std::nullopt;
    // libzip's lookup gives the first of several entries of one name; any other reader may take
    // another, so a package that has two is not read at all.
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = index + 1; i < count; ++i) {
        const char* other = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (other != nullptr && std::strcmp(other, name) == 0)
            throw Failure(std::string("the package has more than one entry named ") + name);
    }
    return static_cast<zip_uint64_t>(index);
}

std::size_t PackageArchive::declaredSize(zip_uint64_t index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return 0;
    // Deflate gives at most 1032 bytes for each byte it reads (258 from a two-bit code), and the
    // compressed bytes cannot be more than the archive holds.
    constexpr std::uint64_t largestRatio = 1032;
    std::uint64_t stored = size_;
    if ((stat.valid & ZIP_STAT_COMP_SIZE) && stat.comp_size < stored)
        stored = stat.comp_size;
    const std::uint64_t bound = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE ? stored : stored * largestRatio;
    return static_cast<std::size_t>(std::min<std::uint64_t>(stat.size, bound));
}

// The entry's name as its central directory record holds it, before any Unicode Path field is
// applied; nothing when the directory cannot be walked to it.
std::optional<std::string> PackageArchive::centralRawName(zip_uint64_t index) const
{
    constexpr std::size_t endRecordSize = 22;
    if (size_ < endRecordSize)
        return std::nullopt;
    // The end record is the last one, followed only by a comment of at most 65535 bytes.
    const std::size_t lowest = size_ > endRecordSize + 65535 ? size_ - endRecordSize - 65535 : 0;
    std::vector<std::uint8_t> tailBytes;
    const std::uint8_t* tail = bytesAt(lowest, size_ - lowest, tailBytes);
    if (tail == nullptr)
        return std::nullopt;
    std::size_t end = size_ - endRecordSize;
    while (le32(tail + (end - lowest)) != 0x06054b50) {
        if (end == lowest)
            return std::nullopt;
        --end;
    }
    std::vector<std::uint8_t> scratch;
    const std::uint8_t* record = bytesAt(end, endRecordSize, scratch);
    if (record == nullptr)
        return std::nullopt;
    std::uint64_t offset = le32(record + 16);
    if (offset == 0xFFFFFFFF && end >= 20) {
        const std::uint8_t* locator = bytesAt(end - 20, 20, scratch);
        if (locator != nullptr && le32(locator) == 0x07064b50) {
            const std::uint64_t at = le32(locator + 8) | std::uint64_t(le32(locator + 12)) << 32;
            const std::uint8_t* zip64 = bytesAt(at, 56, scratch);
            if (zip64 == nullptr || le32(zip64) != 0x06064b50)
                return std::nullopt;
            offset = le32(zip64 + 48) | std::uint64_t(le32(zip64 + 52)) << 32;
        }
    }
    constexpr std::size_t centralHeaderSize = 46;
    for (zip_uint64_t i = 0;; ++i) {
        const std::uint8_t* h = bytesAt(offset, centralHeaderSize, scratch);
        if (h == nullptr || le32(h) != 0x02014b50)
            return std::nullopt;
        const std::size_t nameLength = le16(h + 28);
        const std::size_t rest = nameLength + le16(h + 30) + le16(h + 32);
        if (size_ - offset - centralHeaderSize < rest)
            return std::nullopt;
        if (i == index) {
            const std::uint8_t* name = bytesAt(offset + centralHeaderSize, nameLength, scratch);
            if (name == nullptr)
                return std::nullopt;
            return std::string(reinterpret_cast<const char*>(name), nameLength);
        }
        offset += centralHeaderSize + rest;
    }
}

// The local header libzip has just sought to must name the entry as the central directory does
// (directly, or through a Unicode Path field of its own) and must not ask for what libzip does not
// do: patch data, strong encryption.
void PackageArchive::checkLocalHeader(zip_uint64_t index, const char* name) const
{
    if (!localHeader_ || *localHeader_ > size_ || size_ - *localHeader_ < localHeaderSize)
        throw Failure(std::string(name) + " has no local header where the archive says");
    const std::size_t left = size_ - *localHeader_;
    // The fixed part, then the name and extra fields it announces, as far as the archive goes.
    std::vector<std::uint8_t> scratch;
    const std::uint8_t* h = bytesAt(*localHeader_, localHeaderSize, scratch);
    if (h != nullptr && data_ == nullptr) {
        const std::size_t announced = localHeaderSize + le16(h + 26) + le16(h + 28);
        h = bytesAt(*localHeader_, std::min(announced, left), scratch);
    }
    if (h == nullptr || le32(h) != 0x04034b50)
        throw Failure(std::string(name) + " has no local header where the archive says");
    const std::uint16_t flags = le16(h + 6);
    if (flags & patchedDataFlag)
        throw Failure(std::string(name) + " holds patch data (flag bit 5), which cannot be read");
    if (flags & strongEncryptionFlag)
        throw Failure(std::string(name) + " is encrypted (flag bit 6)");
    const std::size_t nameLength = le16(h + 26);
    const std::size_t extraLength = le16(h + 28);
    if (left - localHeaderSize < nameLength + extraLength)
        throw Failure(std::string(name) + ": its local header is cut off");
    const char* localName = reinterpret_cast<const char*>(h + localHeaderSize);
    const std::size_t wanted = std::strlen(name);
    if (nameLength == wanted && std::memcmp(localName, name, wanted) == 0)
        return;
    // The local name may differ in bytes and still be the same name through its own Unicode Path
    // field (version 1, CRC of the local name, then the path).
    const std::uint8_t* extra = h + localHeaderSize + nameLength;
    for (std::size_t at = 0; at + 4 <= extraLength;) {
        const std::uint16_t id = le16(extra + at);
        const std::size_t length = le16(extra + at + 2);
        if (at + 4 + length > extraLength)
            break;
        const std::uint8_t* field = extra + at + 4;
        if (id == unicodePathField && length >= 5 && field[0] == 1 &&
            le32(field + 1) == zip_uint32_t(crc32(0, reinterpret_cast<const Bytef*>(localName),
                                                  static_cast<uInt>(nameLength))) &&
            length - 5 == wanted && std::memcmp(field + 5, name, wanted) == 0)
            return;
        at += 4 + length;
    }
    // libzip names the entry by its central Unicode Path field, if it has one: the local header
    // then carries the central directory's raw name. Raw name against raw name; a local header
    // naming anything else is still refused.
    const std::optional<std::string> raw = centralRawName(index);
    if (raw && raw->size() == nameLength && std::memcmp(raw->data(), localName, nameLength) == 0)
        return;
    std::string shown;
    for (const char c : std::string_view(localName, nameLength)) {
        // Names are bytes: keep the message on one line whatever they hold.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            static const char digits[] = "0123456789abcdef";
            shown += "\\x";
            shown += digits[(c >> 4) & 0xF];
            shown += digits[c & 0xF];
        } else {
            shown += c;
        }
    }
    throw Failure(std::string(name) + ": the local header names the entry differently (\"" +
                  shown + "\")");
}

void PackageArchive::read(zip_uint64_t index, const char* name, const Sink& sink) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, index, 0, &stat) != 0)
        throw Failure(std::string(name) + ": " + zip_strerror(archive_));
    // Checked before opening: libzip would decode other methods (bzip2, xz...) without a word.
    if (!(stat.valid & ZIP_STAT_COMP_METHOD) ||
        (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)) {
        throw Failure(std::string(name) + " uses compression method " +
                      std::to_string(stat.comp_method) +
                      "; only stored (0) and deflated (8) entries can be read");
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw Failure(std::string(name) + " is encrypted");
    openingEntry_ = true;
    localHeader_.reset();
    std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive_, index, 0));
    openingEntry_ = false;
    if (!file)
        throw Failure(std::string(name) + " cannot be opened: " + zip_strerror(archive_));
    checkLocalHeader(index, name);
    auto buffer = std::make_unique<std::uint8_t[]>(pieceSize);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.get(), pieceSize);
        if (n < 0)
            throw Failure(std::string(name) + " is damaged: " + zip_file_strerror(file.get()));
        if (n == 0)
            break;
        total += static_cast<zip_uint64_t>(n);
        if (!sink(buffer.get(), static_cast<std::size_t>(n)))
            return;
    }
    if ((stat.valid & ZIP_STAT_SIZE) && total != stat.size)
        throw Failure(std::string(name) + " is damaged: it holds " + std::to_string(total) +
                      " bytes where the archive declares " + std::to_string(stat.size));
}

} // namespace orvel::docx::detail
