#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include <zip.h>

namespace orvel::docx::detail {

// A ZIP archive read in place from memory, read-only; nothing of the caller's bytes is copied or
// changed, and everything libzip allocated is released with the object.
class PackageArchive {
public:
    // Opens the archive; throws Failure when the bytes are not a readable ZIP archive.
    PackageArchive(const std::uint8_t* data, std::size_t size);
    ~PackageArchive();
    PackageArchive(const PackageArchive&) = delete;
    PackageArchive& operator=(const PackageArchive&) = delete;

    // The entry whose stored name is byte for byte `name` (case and slashes as given), if any.
    std::optional<zip_uint64_t> find(const char* name) const;

    // Receives each piece of decompressed content; returns false to stop reading early.
    using Sink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

    // Streams the entry's decompressed content to sink, to its very end so that damaged data, a
    // wrong size or a wrong CRC surfaces; only stored and deflated entries are opened. Throws Failure.
    void read(zip_uint64_t index, const char* name, const Sink& sink) const;

private:
    zip_t* archive_ = nullptr;
};

} // namespace orvel::docx::detail
