#include "WordPackage.h"

#include <gtest/gtest.h>

#include <zip.h>

namespace import_tests {

bool writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr) << "libzip error " << error;
    if (!archive)
        return false;
    for (const auto& [name, bytes] : entries) {
        // libzip reads the data at zip_close; the entries outlive the archive here.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        EXPECT_GE(index, 0) << zip_strerror(archive);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    }
    const bool closed = zip_close(archive) == 0;
    EXPECT_TRUE(closed) << zip_strerror(archive);
    if (!closed)
        zip_discard(archive);
    return closed;
}

QByteArray documentXml(const QByteArray& bodyXml)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                             "<w:body>")
        + bodyXml + QByteArrayLiteral("</w:body></w:document>");
}

} // namespace import_tests
