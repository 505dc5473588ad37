// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::docx::fixtures {

// One entry of a hand-built archive. Content is the uncompressed bytes; methods other than 0 and 8
// store content as it is under that method number, which is all a reader needs to refuse it.
struct ZipEntry {
    std::string name;
    std::string content;
    std::uint16_t method = 8;
    bool dataDescriptor = false;        // sizes and CRC after the data (general purpose bit 3)
    std::optional<std::uint32_t> crc;   // a CRC to record instead of the right one
    std::optional<std::string> payload; // bytes to store instead of the compressed content
};

// How an entry's headers name it, when a test needs them to differ (by entry index).
struct ZipNaming {
    std::string localExtra;               // extra fields of the local header, as raw bytes
    std::string centralExtra;             // extra fields of the central directory entry
    std::optional<std::string> localName; // a name for the local header other than the entry's
};

// Writes a ZIP archive byte by byte, so that a test controls what libzip's writer never produces:
// data descriptors, Zip64 records, wrong CRCs, damaged or foreign compressed data, extra fields.
std::string buildZip(const std::vector<ZipEntry>& entries, bool zip64 = false,
                     const std::vector<ZipNaming>& naming = {});

// An Info-ZIP Unicode Path extra field (0x7075) giving path to an entry whose recorded name is rawName.
std::string unicodePathField(std::string_view rawName, std::string_view path);

// Raw deflate (no zlib header) of data.
std::string deflateRaw(std::string_view data);

// An archive written by libzip's own writer, each entry compressed with method (ZIP_CM_*).
std::string libzipArchive(const std::vector<std::pair<std::string, std::string>>& entries,
                          std::int32_t method = 8);

// A minimal Word package around the given main part, written by libzip; extra entries follow it.
std::string docxPackage(std::string_view documentXml,
                        const std::vector<std::pair<std::string, std::string>>& extra = {});

// The main part of a document whose body is bodyXml, with w: bound to the main namespace.
std::string documentXml(std::string_view bodyXml);

} // namespace orvel::docx::fixtures
