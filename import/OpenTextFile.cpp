#include "OpenTextFile.h"

#include "BusyPointer.h"
#include "FileIO.h"
#include "FileOpenPicker.h"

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

QCoro::Task<std::optional<QString>> pickAndReadTextFile(const QObject* owner)
{
    // The owner can go while the dialog is open or the file is being read.
    const QPointer<const QObject> guard(owner);

    platform::FileOpenPicker picker;
    picker.SuggestedStartLocation(platform::PickerLocationId::DocumentsLibrary);
    picker.FileTypeFilter().append(openableFileTypes());

    const std::shared_ptr<platform::StorageFile> file = co_await picker.PickSingleFileAsync();
    if (!file || !guard)
        co_return std::nullopt;

    const platform::BusyPointer busy;
    QString text = co_await platform::FileIO::ReadTextAsync(file);
    if (!guard)
        co_return std::nullopt;
    co_return text;
}

} // namespace Orvel_2_5::textimport
