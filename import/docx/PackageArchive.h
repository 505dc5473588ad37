// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <zip.h>

namespace orvel::docx::detail {

// A ZIP archive read in place, from memory or from a file, read-only; nothing of the caller's
// bytes is copied or changed, and everything libzip allocated is released with the object.
class PackageArchive {
public:
    // Opens the archive; throws Failure when the bytes are not a readable ZIP archive.
    PackageArchive(const std::uint8_t* data, std::size_t size);
    // Opens the archive held in the first size bytes of the file open for reading at fd, read
    // where it lies with pread() (the descriptor's offset is left alone), so that only the pieces
    // being inflated are ever in memory; fd must stay open as long as the object lives.
    PackageArchive(int fd, std::size_t size);
    ~PackageArchive();
    PackageArchive(const PackageArchive&) = delete;
    PackageArchive& operator=(const PackageArchive&) = delete;

    // The one entry named exactly `name` (case and slashes as given), if any; throws Failure when
    // two entries have that name, since readers differ on which one they take.
    std::optional<zip_uint64_t> find(const char* name) const;

    // The uncompressed size the central directory declares for the entry (0 when it declares none),
    // never more than its stored bytes can give: the entry's compressed size for a stored entry,
    // 1032 times it for a deflated one (deflate's largest ratio). Callers reserve room by it, and
    // a header is outside input: a lie is found when the entry is read, and must not cost memory
    // before that.
    std::size_t declaredSize(zip_uint64_t index) const;

    // Receives each piece of decompressed content; returns false to stop reading early.
    using Sink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

    // Streams the entry's decompressed content to sink, to its very end so that damaged data, a
    // wrong size or a wrong CRC surfaces; only stored and deflated entries whose local header
    // agrees with the central directory on the name, and that carry no patch data or strong
    // encryption, are opened. Throws Failure.
    void read(zip_uint64_t index, const char* name, const Sink& sink) const;

private:
    // libzip reads through this, so that the archive knows where each local header lies.
    static zip_int64_t sourceCallback(void* self, void* data, zip_uint64_t length,
                                      zip_source_cmd_t command);
    void open();
    // Up to n bytes at offset into buffer; fewer at the end of the archive, -1 (errno set) when
    // the file cannot be read.
    std::int64_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) const noexcept;
    // The n bytes at offset, from memory or read into scratch; null when they cannot all be had.
    const std::uint8_t* bytesAt(std::uint64_t offset, std::size_t n,
                                std::vector<std::uint8_t>& scratch) const;
    void checkLocalHeader(zip_uint64_t index, const char* name) const;
    std::optional<std::string> centralRawName(zip_uint64_t index) const;

    const std::uint8_t* data_ = nullptr; // the archive in memory, or null when it is read from fd_
    int fd_ = -1;
    std::size_t size_;
    zip_uint64_t position_ = 0;
    zip_error_t sourceError_;
    // Where the first seek after openingEntry_ was set went: the entry's local header.
    mutable bool openingEntry_ = false;
    mutable std::optional<zip_uint64_t> localHeader_;
    zip_t* archive_ = nullptr;
};

} // namespace orvel::docx::detail
