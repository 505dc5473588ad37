// SPDX-License-Identifier: GPL-3.0-or-later
// Inflates one entry of a package with libzip, as the engine's archive reads it (the whole file in
// memory, the entry in 64 KiB pieces), and throws the bytes away: the floor under any reading of
// the entry in a process of its own. Prints the entry's inflated size on standard error.
//   orvel_docx_inflate FILE [ENTRY]   (ENTRY: word/document.xml)
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [ENTRY]\n", argv[0]);
        return 2;
    }
    const char* entry = argc > 2 ? argv[2] : "word/document.xml";
    // Read in one piece, as the tool reads a document.
    std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[1], zip_error_strerror(&error));
        return 1;
    }
    zip_file_t* file = zip_fopen(archive, entry, 0);
    if (file == nullptr) {
        std::fprintf(stderr, "%s: no %s\n", argv[1], entry);
        return 1;
    }
    std::vector<char> piece(1 << 16);
    unsigned long long total = 0;
    zip_int64_t n;
    while ((n = zip_fread(file, piece.data(), piece.size())) > 0)
        total += static_cast<unsigned long long>(n);
    zip_fclose(file);
    zip_close(archive);
    std::fprintf(stderr, "%llu\n", total);
    return n < 0 ? 1 : 0;
}
