// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/OpenTextFile.h"

#include "platform/look/BusyPointer.h"
#include "platform/io/FileIO.h"
#include "platform/errors/Error.h"
#include "platform/io/FileOpenPicker.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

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

// What the editor needs to know of a text before it shows it, found in one pass over it.
struct EditorScan {
    // Where the first character the editor cannot keep is, or -1.
    qsizetype cannotHold = -1;
    // Whether the text holds a U+2028 of its own.
    bool lineSeparators = false;
};

// Looks at eight characters at a time: a file of hundreds of megabytes is read through whole.
EditorScan scanForEditor(QStringView text)
{
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    EditorScan scan;
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i paragraph = _mm_set1_epi16(short(QChar::ParagraphSeparator));
    const __m128i line = _mm_set1_epi16(short(QChar::LineSeparator));
    const __m128i lastBitOff = _mm_set1_epi16(short(0xFFFE));
    const __m128i nonCharacter = _mm_set1_epi16(short(0xFDD0));
    for (; at + 8 <= size; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i cannot = _mm_or_si128(_mm_cmpeq_epi16(units, paragraph), _mm_cmpeq_epi16(_mm_and_si128(units, lastBitOff), nonCharacter));
        if (_mm_movemask_epi8(cannot) != 0)
            break;
        if (!scan.lineSeparators && _mm_movemask_epi8(_mm_cmpeq_epi16(units, line)) != 0)
            scan.lineSeparators = true;
    }
#endif
    for (; at < size; ++at) {
        if (editorCannotHold(data[at])) {
            scan.cannotHold = at;
            break;
        }
        scan.lineSeparators = scan.lineSeparators || data[at] == QChar::LineSeparator;
    }
    return scan;
}

void refuseWhatEditorCannotHold(const QString& text, const EditorScan& scan, const QString& fileName)
{
    if (scan.cannotHold < 0) [[likely]]
        return;
    const QChar* data = text.constData();
    qsizetype line = 1;
    for (qsizetype i = 0; i < scan.cannotHold; ++i) {
        const char16_t c = data[i].unicode();
        if (c == u'\n' || (c == u'\r' && data[i + 1] != u'\n'))
            ++line;
    }
    throw platform::IOError(QStringLiteral("%1 was not opened: line %2 holds the character U+%3, which the editor "
                                           "cannot keep as it is; saving would change it into a line end")
                                .arg(fileName)
                                .arg(line)
                                .arg(QString::number(uint(data[scan.cannotHold].unicode()), 16).toUpper()));
}

// The rest of a read once its file is decoded, unless owner went meanwhile: the look at every
// character (on a worker, the window answering meanwhile) and the refusal of what the editor
// cannot hold.
QCoro::Task<std::optional<TextFile>> scanned(QPointer<const QObject> owner, QString path, QString fileName, platform::DecodedText decoded,
                                             bool acceptNul, platform::FileIdentity identity)
{
    if (!owner)
        co_return std::nullopt;
    QFuture<EditorScan> scanning = QtConcurrent::run([text = decoded.text] { return scanForEditor(text); });
    const EditorScan scan = co_await scanning;
    if (!owner)
        co_return std::nullopt;
    refuseWhatEditorCannotHold(decoded.text, scan, fileName);
    co_return TextFile { std::move(path), std::move(decoded.text), decoded.encoding, acceptNul, std::move(identity), scan.lineSeparators };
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
    co_return co_await scanned(guard, std::move(path), file->Name(), std::move(decoded), false, *identity);
}

QCoro::Task<std::optional<TextFile>> readTextFileAs(const QObject* owner, QString path, platform::TextEncoding encoding, bool acceptNul)
{
    const QPointer<const QObject> guard(owner);
    const platform::BusyPointer busy;
    const auto file = platform::StorageFile::fromPath(path);
    const auto identity = std::make_shared<platform::FileIdentity>();
    platform::DecodedText decoded = co_await platform::FileIO::ReadTextAsAsync(file, encoding, acceptNul, identity);
    co_return co_await scanned(guard, std::move(path), file->Name(), std::move(decoded), acceptNul, *identity);
}

void checkEditorCanHold(const QString& text, const QString& fileName)
{
    refuseWhatEditorCannotHold(text, scanForEditor(text), fileName);
}

} // namespace Orvel_2_5::textimport
