#include "OpenTextFile.h"

#include "FileIO.h"
#include "FileOpenPicker.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace Orvel_2_5::textimport {

namespace {

// How long work may take before the pointer turns busy; quicker reads should not make it flicker.
constexpr int busyCursorDelayMs = 150;

// Shows the busy cursor once it has been alive for a moment, and takes it away when it goes,
// whichever way the command ends.
class BusyCursor {
public:
    BusyCursor()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            m_shown = true;
        });
        m_timer.start(busyCursorDelayMs);
    }
    ~BusyCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QTimer m_timer;
    bool m_shown = false;
};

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

    const BusyCursor busy;
    QString text = co_await platform::FileIO::ReadTextAsync(file);
    if (!guard)
        co_return std::nullopt;
    co_return text;
}

} // namespace Orvel_2_5::textimport
