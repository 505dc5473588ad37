#include "PackageArchive.h"
#include "Failure.h"

#include <memory>
#include <string>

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

} // namespace

PackageArchive::PackageArchive(const std::uint8_t* data, std::size_t size)
{
    // libzip opens a zero-length source as a new, empty archive; an empty file is not one.
    if (size == 0)
        throw Failure("not a ZIP archive: the file is empty");
    ErrorHolder error;
    std::unique_ptr<zip_source_t, SourceFree> source(
        zip_source_buffer_create(data, size, 0, &error.error));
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
}

std::optional<zip_uint64_t> PackageArchive::find(const char* name) const
{
    // Raw names, no case folding, no directory stripping: an exact match of the stored bytes.
    const zip_int64_t index = zip_name_locate(archive_, name, ZIP_FL_ENC_RAW);
    if (index < 0)
        return std::nullopt;
    return static_cast<zip_uint64_t>(index);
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
    std::unique_ptr<zip_file_t, FileClose> file(zip_fopen_index(archive_, index, 0));
    if (!file)
        throw Failure(std::string(name) + " cannot be opened: " + zip_strerror(archive_));
    auto buffer = std::make_unique<std::uint8_t[]>(pieceSize);
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer.get(), pieceSize);
        if (n < 0)
            throw Failure(std::string(name) + " is damaged: " + zip_file_strerror(file.get()));
        if (n == 0)
            return;
        if (!sink(buffer.get(), static_cast<std::size_t>(n)))
            return;
    }
}

} // namespace orvel::docx::detail
