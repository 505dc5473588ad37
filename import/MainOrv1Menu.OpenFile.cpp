// MainOrv1Menu's open command. The page class lives in pages/; its document import commands are
// built here, with the rest of document import.
#include "MainOrv1Menu.h"

#include "FileIO.h"
#include "FileOpenPicker.h"
#include "Frame.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <memory>

namespace Orvel_2_5 {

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

platform::FireAndForget MainOrv1Menu::OpenFile_Click(QObject*, platform::RoutedEventArgs)
{
    // The page can be left while the dialog is open or the file is being read.
    const QPointer<MainOrv1Menu> page(this);

    platform::FileOpenPicker picker;
    picker.SuggestedStartLocation(platform::PickerLocationId::DocumentsLibrary);
    for (const char* type : { ".py", ".html", ".json", ".js", ".c", ".cc", ".cs", ".java", ".rs", ".txt", ".php", ".vbs" })
        picker.FileTypeFilter().append(QLatin1String(type));

    const std::shared_ptr<platform::StorageFile> file = co_await picker.PickSingleFileAsync();
    if (!file || !page)
        co_return;

    const BusyCursor busy;
    const QString text = co_await platform::FileIO::ReadTextAsync(file);
    if (!page)
        co_return;
    if (platform::Frame* frame = page->Frame())
        frame->Navigate(&PageTypes::TypePage, QVariant(text));
}

} // namespace Orvel_2_5
