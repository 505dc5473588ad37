// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/OpenTextFile.h"

#include "platform/look/BusyPointer.h"
#include "platform/io/FileIO.h"
#include "platform/errors/Error.h"
#include "platform/io/FileOpenPicker.h"

#include <QPointer>

#include <memory>

namespace Orvel_2_5::textimport {

const QStringList& openableFileTypes()
{
    static const QStringList types {
        QStringLiteral(".py"), QStringLiteral(".html"), QStringLiteral(".json"), QStringLiteral(".js"),
        QStringLiteral(".c"), QStringLiteral(".cc"), QStringLiteral(".cs"), QStringLiteral(".java"),
        QStringLiteral(".rs"), QStringLiteral(".txt"), QStringLiteral(".php"), QStringLiteral(".vbs"),
    };
    return types;
}

QCoro::Task<std::shared_ptr<platform::StorageFile>> pickTextFile()
{
    platform::FileOpenPicker picker;
    picker.SuggestedStartLocation(platform::PickerLocationId::DocumentsLibrary);
    picker.FileTypeFilter().append(openableFileTypes());
    // A .h, .sh or .md opens too, without typing its path.
    picker.FileTypeFilter().append(QStringLiteral("*"));
    co_return co_await picker.PickSingleFileAsync();
}

QCoro::Task<std::optional<TextFile>> readTextFile(const QObject* owner, QString path)
{
    // The owner can go while the file is being read.
    const QPointer<const QObject> guard(owner);
    const platform::BusyPointer busy;
    const auto file = platform::StorageFile::fromPath(path);
    const auto identity = std::make_shared<platform::FileIdentity>();
    platform::DecodedText decoded = co_await platform::FileIO::ReadDecodedTextAsync(file, identity);
    if (!guard)
        co_return std::nullopt;
    checkEditorCanHold(decoded.text, file->Name());
    co_return TextFile { std::move(path), std::move(decoded.text), decoded.encoding, false, *identity };
}

QCoro::Task<std::optional<TextFile>> readTextFileAs(const QObject* owner, QString path, platform::TextEncoding encoding, bool acceptNul)
{
    const QPointer<const QObject> guard(owner);
    const platform::BusyPointer busy;
    const auto file = platform::StorageFile::fromPath(path);
    const auto identity = std::make_shared<platform::FileIdentity>();
    platform::DecodedText decoded = co_await platform::FileIO::ReadTextAsAsync(file, encoding, acceptNul, identity);
    if (!guard)
        co_return std::nullopt;
    checkEditorCanHold(decoded.text, file->Name());
    co_return TextFile { std::move(path), std::move(decoded.text), decoded.encoding, acceptNul, *identity };
}

void checkEditorCanHold(const QString& text, const QString& fileName)
{
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    qsizetype line = 1;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\n' || (c == u'\r' && (i + 1 == size || data[i + 1] != u'\n')))
            ++line;
        if (c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1) [[unlikely]] {
            throw platform::IOError(QStringLiteral("%1 was not opened: line %2 holds the character U+%3, which the editor "
                                                   "cannot keep as it is; saving would change it into a line end")
                                        .arg(fileName)
                                        .arg(line)
                                        .arg(QString::number(uint(c), 16).toUpper()));
        }
    }
}

} // namespace Orvel_2_5::textimport
