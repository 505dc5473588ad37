// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ArchiveBuilder.h"

#include <stdexcept>

#include <zip.h>
#include <zlib.h>

namespace orvel::docx::fixtures {
namespace {

// Appends the low 16 bits of v in little-endian order, whatever the host's byte order, and drops
// the rest. Callers can thus pass a 32-bit value or a wider length without masking, but a length
// of 65536 would be recorded as 0.
void put16(std::string& out, std::uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, the "PK" mark that
// opens a local header.
void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put64(std::string& out, std::uint64_t v)
{
    put32(out, static_cast<std::uint32_t>(v));
    put32(out, static_cast<std::uint32_t>(v >> 32));
}

// CRC-32 as ZIP records it, always taken over uncompressed bytes; empty data gives 0.
std::uint32_t crcOf(std::string_view data)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

} // namespace

std::string deflateRaw(std::string_view data)
{
    z_stream s{};
    // The negative window size makes zlib leave out its header and checksum, which ZIP entries
    // must not contain.
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // With room for the worst case, a single deflate call with Z_FINISH can consume the whole
    // input, so no output loop is needed. The string is cut to the bytes really produced
    // afterwards.
    std::string out(deflateBound(&s, static_cast<uLong>(data.size())), '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate did not finish");
    return out;
}

std::string unicodePathField(std::string_view rawName, std::string_view path)
{
    std::string field;
    put16(field, 0x7075);
    // The recorded size leaves out the four bytes of id and size: one version byte, four CRC bytes
    // and the path. An 8-byte path records 13 and makes a field of 17 bytes.
    put16(field, static_cast<std::uint32_t>(5 + path.size()));
    field += '\x01';
    // The checksum covers the name in the header, not the path, so a reader can tell whether the
    // field still belongs to that name.
    put32(field, crcOf(std::string(rawName)));
    field += path;
    return field;
}

// Local headers and data go straight into out while the matching directory entries collect in
// central, which is appended once every offset is known. The end records come last because they
// describe the directory's place and size.
std::string buildZip(const std::vector<ZipEntry>& entries, bool zip64, const std::vector<ZipNaming>& naming)
{
    std::string out;
    std::string central;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries[i];
        // naming may be shorter than entries; entries past its end get no extra fields and the
        // same name in both headers.
        const ZipNaming n = i < naming.size() ? naming[i] : ZipNaming{};
        // A given payload wins over any compression, yet the CRC and the uncompressed size still
        // come from content, so damaged data can sit under correct headers.
        const std::string data =
            e.payload ? *e.payload : (e.method == 8 ? deflateRaw(e.content) : e.content);
        const std::uint32_t crc = e.crc ? *e.crc : crcOf(e.content);
        // Must be taken before the local header is written, since the directory entry points at
        // the header's first byte.
        const std::uint64_t offset = out.size();
        const std::uint16_t flags = e.dataDescriptor ? 0x0008 : 0;
        const std::uint16_t version = zip64 ? 45 : 20;
        const std::uint32_t small32 = zip64 ? 0xFFFFFFFF : 0;

        put32(out, 0x04034b50);
        put16(out, version);
        put16(out, flags);
        put16(out, e.method);
        put16(out, 0); // time
        put16(out, 0x21); // date: 1980-01-01
        // With a descriptor, the local header holds placeholders and the real values follow the
        // data. The directory entry below carries the real ones in both cases.
        if (e.dataDescriptor) {
            put32(out, 0);
            put32(out, small32);
            put32(out, small32);
        } else {
            put32(out, crc);
            put32(out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(data.size()));
            put32(out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(e.content.size()));
        }
        const std::string& localName = n.localName ? *n.localName : e.name;
        put16(out, static_cast<std::uint32_t>(localName.size()));
        // The Zip64 field takes 20 bytes here: id and size of two bytes each, then two 8-byte
        // sizes. The directory's version adds an 8-byte offset, hence 28 there.
        put16(out, static_cast<std::uint32_t>((zip64 ? 20 : 0) + n.localExtra.size()));
        out += localName;
        out += n.localExtra;
        if (zip64) {
            put16(out, 0x0001);
            put16(out, 16);
            // The Zip64 field puts the uncompressed size first, the reverse of the fixed header
            // and the descriptor.
            put64(out, e.dataDescriptor ? 0 : e.content.size());
            put64(out, e.dataDescriptor ? 0 : data.size());
        }
        out += data;
        if (e.dataDescriptor) {
            put32(out, 0x08074b50);
            put32(out, crc);
            if (zip64) {
                put64(out, data.size());
                put64(out, e.content.size());
            } else {
                put32(out, static_cast<std::uint32_t>(data.size()));
                put32(out, static_cast<std::uint32_t>(e.content.size()));
            }
        }

        put32(central, 0x02014b50);
        put16(central, version);
        put16(central, version);
        put16(central, flags);
        put16(central, e.method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(data.size()));
        put32(central, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(e.content.size()));
        put16(central, static_cast<std::uint32_t>(e.name.size()));
        put16(central, static_cast<std::uint32_t>((zip64 ? 28 : 0) + n.centralExtra.size()));
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(offset));
        // The directory keeps the entry's own name even when the local header was given another.
        central += e.name;
        central += n.centralExtra;
        if (zip64) {
            put16(central, 0x0001);
            put16(central, 24);
            put64(central, e.content.size());
            put64(central, data.size());
            put64(central, offset);
        }
    }
    const std::uint64_t centralOffset = out.size();
    out += central;
    if (zip64) {
        const std::uint64_t recordOffset = out.size();
        put32(out, 0x06064b50);
        // Size of the rest of this record, without its signature and this field: 2+2+4+4+8+8+8+8 =
        // 44.
        put64(out, 44);
        put16(out, 45);
        put16(out, 45);
        put32(out, 0);
        put32(out, 0);
        put64(out, entries.size());
        put64(out, entries.size());
        put64(out, central.size());
        put64(out, centralOffset);
        // The locator, which tells a reader where the Zip64 end record starts.
        put32(out, 0x07064b50);
        put32(out, 0);
        put64(out, recordOffset);
        put32(out, 1);
    }
    // This end record is written in both forms. In Zip64 its saturated counts, size and offset
    // send the reader to the record above; with no entries and no Zip64 it is the whole archive,
    // 22 bytes.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(entries.size()));
    put16(out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(entries.size()));
    put32(out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(central.size()));
    put32(out, zip64 ? 0xFFFFFFFF : static_cast<std::uint32_t>(centralOffset));
    put16(out, 0);
    return out;
}

std::string libzipArchive(const std::vector<std::pair<std::string, std::string>>& entries,
                          std::int32_t method)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr)
        throw std::runtime_error("zip_source_buffer_create failed");
    // Kept alive past zip_close, which would otherwise free it with the archive.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(target);
        throw std::runtime_error("zip_open_from_source failed");
    }
    for (const auto& [name, content] : entries) {
        // libzip neither copies nor frees the content here and reads it only in zip_close, so
        // entries must stay unchanged until then.
        zip_source_t* s = zip_source_buffer(archive, content.data(), content.size(), 0);
        // On success the archive owns s; on failure it is still ours to free. A name already added
        // counts as a failure, so duplicates throw.
        const zip_int64_t index = zip_file_add(archive, name.c_str(), s, ZIP_FL_ENC_RAW);
        if (index < 0) {
            zip_source_free(s);
            zip_discard(archive);
            zip_source_free(target);
            throw std::runtime_error("zip_file_add failed");
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
    }
    // Compression and writing happen here. A failed close leaves the archive open, so it has to be
    // discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(target);
        throw std::runtime_error("zip_close failed");
    }
    std::string bytes;
    zip_stat_t st;
    if (zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0) {
        bytes.resize(st.size);
        // The finished archive is read back from the kept source; a read error yields an empty
        // string.
        const zip_int64_t n = zip_source_read(target, bytes.data(), bytes.size());
        bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

std::string documentXml(std::string_view bodyXml)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body>";
    // Inserted without escaping, so bodyXml must already be well-formed markup.
    xml += bodyXml;
    xml += "</w:body></w:document>";
    return xml;
}

std::string docxPackage(std::string_view documentXmlText,
                        const std::vector<std::pair<std::string, std::string>>& extra)
{
    std::vector<std::pair<std::string, std::string>> entries = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
         "PartName=\"/word/document.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
         "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", std::string(documentXmlText)},
    };
    // An extra entry named like one of the three above makes libzipArchive throw.
    entries.insert(entries.end(), extra.begin(), extra.end());
    return libzipArchive(entries);
}

} // namespace orvel::docx::fixtures
