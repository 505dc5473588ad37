// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/WordText.h"

#include "import/DocxEngine.h"

#include "docx/DocxText.h"

#include "platform/errors/Error.h"
#include "platform/io/FileIO.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <cstdint>
#include <string_view>

namespace Orvel_2_5::textimport {

namespace {

// The engine's outcome, already in Qt's terms, so that the UI thread only has to look at it.
struct Extraction {
    orvel::docx::Status status = orvel::docx::Status::Failure;
    QString text;
    QString error;
};

// Copies the units, so the result outlives the buffer behind the view, such as the engine's result
// that is local to extract(). The length is passed on, so a zero unit inside the text does not end
// it.
QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// Runs on a worker thread. An engine that does not open is returned as a Failure with its reason,
// so extractDocxText() has one place where it raises errors.
Extraction extract(const QByteArray& bytes)
{
    QString why;
    const DocxEngine* engine = DocxEngine::open(&why);
    if (!engine)
        return { orvel::docx::Status::Failure, QString(), why };
    const orvel::docx::Result result = engine->extractText(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), orvel::docx::TextForm::Joined);
    return { result.status, toQString(result.text), QString::fromStdString(result.error) };
}

// Shared by both size checks of readWordFile(). The number in the message is fixed text: it does
// not follow orvel::docx::maxInputSize if that limit changes.
[[noreturn]] void failTooLarge(const platform::StorageFile& file)
{
    failWordDocument(file, QCoreApplication::translate("WordText", "the file is larger than 2,147,483,647 bytes and cannot be held in one array (size overflow)"));
}

} // namespace

void failWordDocument(const platform::StorageFile& file, const QString& reason)
{
    // Both values go in through one arg() call, so a file name that itself holds "%2" is kept as
    // it is; with two chained calls the reason would be put into the name.
    throw platform::IOError(QCoreApplication::translate("WordText", "Cannot read the Word document '%1': %2").arg(file.Name(), reason));
}

QCoro::Task<QByteArray> readWordFile(std::shared_ptr<platform::StorageFile> file)
{
    if (!file)
        throw platform::ArgumentError(QStringLiteral("No Word document was given to read"));
    // Checked before reading too, so that a huge file is refused without first being loaded whole.
    if (quint64(QFileInfo(file->Path()).size()) > orvel::docx::maxInputSize)
        failTooLarge(*file);

    QByteArray bytes = co_await platform::FileIO::ReadBufferAsync(file);
    // Checked again on what was really read, because the file can grow after the first check, and
    // QFileInfo gives size 0 for a file that does not exist.
    if (quint64(bytes.size()) > orvel::docx::maxInputSize)
        failTooLarge(*file);
    co_return bytes;
}

QCoro::Task<QString> extractDocxText(std::shared_ptr<platform::StorageFile> file)
{
    const QByteArray bytes = co_await readWordFile(file);

    // The engine needs nothing from the UI thread; a large document should not hold the window up.
    QFuture<Extraction> work = QtConcurrent::run([bytes] { return extract(bytes); });
    const Extraction result = co_await work;
    // Only Failure stops here. A missing main part passes through, and the caller gets the text
    // the engine supplied for it, unlike importWordDocument(), which returns nothing then.
    if (result.status == orvel::docx::Status::Failure)
        failWordDocument(*file, result.error);
    co_return result.text;
}

// Does its work on the calling thread, without a worker, so a long input holds that thread until
// the engine is done.
QString cleanUnicode(const QString& input)
{
    QString why;
    const DocxEngine* engine = DocxEngine::open(&why);
    if (!engine)
        throw platform::IOError(QCoreApplication::translate("WordText", "Cannot clean the text: %1").arg(why));
    // The view borrows the units of input without a copy, which holds because input outlives the
    // call.
    const std::u16string cleaned =
        engine->cleanUnicode(std::u16string_view(reinterpret_cast<const char16_t*>(input.utf16()), std::size_t(input.size())));
    return toQString(cleaned);
}

} // namespace Orvel_2_5::textimport
