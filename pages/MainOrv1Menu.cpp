// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/MainOrv1Menu.h"

#include "pages/OpenDocument.h"
#include "import/OpenTextFile.h"
#include "pages/WordDocumentImport.h"
#include "import/WordImport.h"
#include "import/WordText.h"

#include "platform/shell/Application.h"
#include "platform/shell/Frame.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QVariant>

#include <algorithm>

namespace Orvel_2_5 {

namespace {

// The width the page's column keeps to at most, unless its commands need more on one line.
constexpr int columnWidth = 760;

// Keeps a column at least as wide as one row of its commands needs: with a larger desktop font
// the last command would otherwise go to a line of its own while the window has room to spare.
class ColumnFitsCommands : public QObject {
public:
    // The object is a child of column, so it is destroyed with it and needs no other owner.
    // commands is held as a plain reference and must live as long as this object. The first fit()
    // runs here because no event may have arrived yet.
    ColumnFitsCommands(QWidget& column, QLayout& commands)
        : QObject(&column)
        , column_(column)
        , commands_(commands)
    {
        column.installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // These events can follow a change in the width the commands need, such as a new font, a
        // new style or a changed layout.
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
            || event->type() == QEvent::Show)
            fit();
        // False lets the event go on to the column, since this filter only watches.
        return false;
    }

private:
    void fit()
    {
        const QMargins margins = column_.layout() ? column_.layout()->contentsMargins() : QMargins();
        // The row's hint excludes the column's own margins, so they are added. A hint of 800 with
        // margins of 20 on both sides gives 840; a hint of 600 gives 640, and the column stays at
        // 760.
        const int wanted = std::max(columnWidth, commands_.sizeHint().width() + margins.left() + margins.right());
        // A width change can prompt more layout work that leads back here, so an unchanged width
        // is not set again.
        if (column_.maximumWidth() != wanted)
            column_.setMaximumWidth(wanted);
    }

    QWidget& column_;
    QLayout& commands_;
};

} // namespace

// The page must be loaded first, because the lookups by name search its children. If either name
// is not found, the column keeps the width it was loaded with.
MainOrv1Menu::MainOrv1Menu()
{
    InitializeComponent();
    auto* column = findChild<QWidget*>(QStringLiteral("scrollContents"));
    auto* commands = findChild<QLayout*>(QStringLiteral("commandRow"));
    if (column && commands)
        new ColumnFitsCommands(*column, *commands);
}

void MainOrv1Menu::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so a call that arrives while loading is still going on returns at once.
    _contentLoaded = true;
    platform::Application::LoadComponent(this, platform::Uri(QStringLiteral("ms-appx:///MainBaseOrvMenu1.xaml")));
}

// Stores target in the field that belongs to connectionId and attaches the click or selection
// handler where there is one. The numbers and control types here must agree with the loaded page;
// an unknown id is ignored.
void MainOrv1Menu::Connect(int connectionId, QObject* target)
{
    using namespace platform;
    switch (connectionId) {
    case 1:
        Scrollpage = cast<ScrollViewer>(target);
        break;
    case 2:
        NewFile1 = cast<Button>(target);
        NewFile1->Click += handler(this, &MainOrv1Menu::NewFile1_Click);
        break;
    case 3:
        SettingsButton = cast<Button>(target);
        SettingsButton->Click += handler(this, &MainOrv1Menu::SettingsButton_Click);
        break;
    case 4:
        OpenFile = cast<Button>(target);
        OpenFile->Click += handler(this, &MainOrv1Menu::OpenFile_Click);
        break;
    case 5:
        Release = cast<TextBlock>(target);
        Release->SelectionChanged += handler(this, &MainOrv1Menu::Release_SelectionChanged);
        break;
    case 6:
        News = cast<TextBlock>(target);
        break;
    case 7:
        vide1 = cast<TextBlock>(target);
        break;
    case 8:
        textBlock2_Copy = cast<TextBlock>(target);
        break;
    case 9:
        ImportWord = cast<Button>(target);
        ImportWord->Click += handler(this, &MainOrv1Menu::ImportWord_Click);
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

platform::IComponentConnector* MainOrv1Menu::GetBindingConnector(int, QObject*)
{
    return nullptr;
}

void MainOrv1Menu::NewFile1_Click(QObject*, platform::RoutedEventArgs&)
{
    Frame()->Navigate(&PageTypes::TypePage);
}

void MainOrv1Menu::SettingsButton_Click(QObject*, platform::RoutedEventArgs&)
{
    Frame()->Navigate(&PageTypes::MainSettings1Menu);
}

// e is taken by value because the coroutine goes on after the call that raised the click has
// returned, when a reference could dangle.
platform::FireAndForget MainOrv1Menu::OpenFile_Click(QObject*, platform::RoutedEventArgs)
{
    // The page can be destroyed while the picker is open; the QPointer then turns null, whereas
    // this would dangle.
    const QPointer<MainOrv1Menu> page(this);
    const std::shared_ptr<platform::StorageFile> file = co_await textimport::pickTextFile();
    if (!file || !page)
        co_return;
    // The page is also passed as owner, so openDocument gives up if the page goes away during the
    // read.
    co_await openDocument(page->Frame(), file->Path(), page);
}

void MainOrv1Menu::Release_SelectionChanged(QObject*, platform::RoutedEventArgs&)
{
}

// Follows the same course as OpenFile_Click: pick, check that the page still exists, then hand
// over with the page as owner.
platform::FireAndForget MainOrv1Menu::ImportWord_Click(QObject*, platform::RoutedEventArgs)
{
    const QPointer<MainOrv1Menu> page(this);
    const std::shared_ptr<platform::StorageFile> file = co_await textimport::pickWordDocument(this);
    if (!file || !page)
        co_return;
    co_await importWordDocument(page->Frame(), file, page);
}

// Not a coroutine itself: it hands on the task of the free function and uses nothing of the page.
QCoro::Task<QString> MainOrv1Menu::ExtractDocxText(std::shared_ptr<platform::StorageFile> file)
{
    return textimport::extractDocxText(std::move(file));
}

QString MainOrv1Menu::CleanUnicode(const QString& input)
{
    return textimport::cleanUnicode(input);
}

} // namespace Orvel_2_5
