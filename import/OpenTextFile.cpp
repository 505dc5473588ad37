// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/OpenTextFile.h"

#include "platform/look/BusyPointer.h"
#include "platform/io/FileIO.h"
#include "platform/errors/Error.h"
#include "platform/io/FileOpenPicker.h"

#include <QPointer>

#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orvel_2_5::textimport {

namespace {

bool editorCannotHold(char16_t c)
{
    return c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

// Where text first holds a character the editor cannot keep, or -1. The check runs on the UI
// thread over every character of a file just read, so eight are looked at at a time.
qsizetype firstCharacterEditorCannotHold(QStringView text)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i paragraph = _mm_set1_epi16(short(QChar::ParagraphSeparator));
    const __m128i lastBitOff = _mm_set1_epi16(short(0xFFFE));
    const __m128i nonCharacter = _mm_set1_epi16(short(0xFDD0));
    for (; at + 8 <= size; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i found = _mm_or_si128(_mm_cmpeq_epi16(units, paragraph), _mm_cmpeq_epi16(_mm_and_si128(units, lastBitOff), nonCharacter));
        if (_mm_movemask_epi8(found) != 0)
            break;
    }
#endif
    for (; at < size; ++at) {
        if (editorCannotHold(data[at]))
            return at;
    }
    return -1;
}

} // namespace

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
    const qsizetype found = firstCharacterEditorCannotHold(text);
    if (found < 0) [[likely]]
        return;
    const QChar* data = text.constData();
    qsizetype line = 1;
    for (qsizetype i = 0; i < found; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\n' || (c == u'\r' && data[i + 1] != u'\n'))
            ++line;
    }
    throw platform::IOError(QStringLiteral("%1 was not opened: line %2 holds the character U+%3, which the editor "
                                           "cannot keep as it is; saving would change it into a line end")
                                .arg(fileName)
                                .arg(line)
                                .arg(QString::number(uint(data[found].unicode()), 16).toUpper()));
}

} // namespace Orvel_2_5::textimport
