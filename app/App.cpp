// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/App.h"

#include "app/ProductIdentity.h"
#include "app/RecoveryDialog.h"
#include "pages/types/PageTypes.h"

#include "pages/MainOrv1Menu.h"
#include "pages/OpenDocument.h"
#include "pages/WordDocumentImport.h"
#include "import/OpenTextFile.h"
#include "import/WordImport.h"
#include "editor/RecoveredDocument.h"
#include "editor/TypePage.h"

#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileIO.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/TabView.h"
#include "platform/shell/Window.h"
#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace Orvel_2_5 {

App::App()
    : Application(productIdentity())
{
    InitializeComponent();
    Suspending += platform::handler(this, &App::OnSuspending);
    // Nothing is made on disk until a document has changes to keep.
    recoveryStore_ = std::make_unique<platform::RecoveryStore>(platform::RecoveryStore::defaultFolder(productIdentity().commandName));
    platform::RecoveryStore::setCurrent(recoveryStore_.get());
    platform::FileIO::setBackupFolder(recoveryStore_->folder());

    platform::Window* window = platform::Window::Current();
    platform::TabView* tabs = window->Tabs();
    connect(tabs, &platform::TabView::tabAdded, this, &App::adoptTab);
    connect(tabs, &platform::TabView::currentChanged, this, &App::showWindowTitle);
    connect(tabs, &platform::TabView::contentTitleChanged, this, [tabs, this](platform::UIElement* content) {
        if (content == tabs->currentContent())
            showWindowTitle();
    });
    connect(window, &platform::Window::filesDropped, this, &App::openDroppedFiles);

    const auto shortcut = [window, this](const QKeySequence& keys, auto action) {
        auto* key = new QShortcut(keys, window);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, action);
        return key;
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), &App::newTabOnMainMenu);
    QShortcut* newKey = shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), &App::newDocument);
    // Elsewhere than on the main menu (in an editor, on settings) the menu's open commands keep
    // their keys and open into a tab as the menu's buttons do.
    QShortcut* openKey = shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &App::openFileFromKey);
    QShortcut* importKey = shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &App::importWordFromKey);
    // The main menu's own buttons answer these keys there. Two owners of one key would leave it
    // to neither, and a disabled shortcut still counts as one: the window's let go of the keys.
    const auto shareKeys = [tabs, newKey, openKey, importKey] {
        auto* frame = qobject_cast<platform::Frame*>(tabs->currentContent());
        const bool menuShown = frame && qobject_cast<MainOrv1Menu*>(frame->Content());
        newKey->setKey(menuShown ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_N));
        openKey->setKey(menuShown ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_O));
        importKey->setKey(menuShown ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    };
    connect(tabs, &platform::TabView::contentTitleChanged, this, shareKeys);
    connect(tabs, &platform::TabView::currentChanged, this, shareKeys);
}

App::~App()
{
    delete recoveryDialog_;
    platform::RecoveryStore::setCurrent(nullptr);
}

void App::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
}

namespace {

// The documents a launch names: its arguments that are absolute paths (the command line makes
// every FILE one). A launch described by its joined string alone names at most that string.
QStringList documentsOf(const platform::LaunchActivatedEventArgs& e)
{
    QStringList paths;
    const QStringList arguments = e.ArgumentList.isEmpty() ? QStringList { e.Arguments } : e.ArgumentList;
    for (const QString& argument : arguments) {
        if (isDocumentPath(argument))
            paths.append(argument);
    }
    return paths;
}

} // namespace

void App::OnLaunched(platform::LaunchActivatedEventArgs& e)
{
    platform::Window* window = platform::Window::Current();
    auto* rootFrame = qobject_cast<platform::Frame*>(window->Content());
    if (!rootFrame) {
        rootFrame = new platform::Frame;
        rootFrame->setObjectName(QStringLiteral("RootFrame"));
        window->Content(rootFrame);
    }

    if (e.PrelaunchActivated)
        return;
    // Offered once the window shows: the user decides over the program's own window.
    QMetaObject::invokeMethod(this, &App::offerRecovery, Qt::QueuedConnection);

    // `orvel FILE...` and files handed over by a later start go straight to editors.
    const QStringList documents = documentsOf(e);
    if (!documents.isEmpty()) {
        openLaunchedDocuments(documents);
        window->Activate();
        return;
    }

    if (!rootFrame->Content())
        rootFrame->Navigate(&PageTypes::Login, e.Arguments);
    window->Activate();
}

platform::FireAndForget App::openLaunchedDocuments(QStringList paths)
{
    const QPointer<App> self(this);
    QString failed;
    // One after the other, so that the tabs come in the order the files were named.
    for (const QString& path : std::as_const(paths)) {
        platform::Window* window = platform::Window::Current();
        auto* frame = qobject_cast<platform::Frame*>(window ? window->Content() : nullptr);
        if (!frame)
            frame = newTab();
        const bool opened = co_await openDocument(frame, path);
        if (!self)
            co_return;
        if (!opened)
            failed = path;
    }
    // A first start whose files could not be opened starts as any other.
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    if (frame && !frame->Content())
        frame->Navigate(&PageTypes::Login, failed);
}

void App::offerRecovery()
{
    if (recoveryOffered_ || !recoveryStore_)
        return;
    recoveryOffered_ = true;
    const QList<platform::RecoveryStore::Left> left = recoveryStore_->claimLeft();
    if (left.isEmpty())
        return;
    auto* dialog = new RecoveryDialog(left, platform::Window::Current());
    recoveryDialog_ = dialog;
    connect(dialog, &RecoveryDialog::recoverChosen, this, &App::recover);
    connect(dialog, &RecoveryDialog::discardChosen, this, [this](const platform::RecoveryStore::Left& entry) {
        if (recoveryStore_)
            recoveryStore_->discard(entry);
    });
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // The text of the tab shown, a recovered one most likely, takes the focus back from the list.
    connect(dialog, &QDialog::finished, this, [] {
        auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
        if (auto* page = frame ? qobject_cast<TypePage*>(frame->Content()) : nullptr) {
            if (auto* editor = page->findChild<platform::RichEditBox*>(QStringLiteral("Editor")))
                editor->setFocus(Qt::OtherFocusReason);
        }
    });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

void App::recover(const platform::RecoveryStore::Left& left)
{
    if (!recoveryStore_)
        return;
    RecoveredDocument recovered;
    recovered.left = left;
    try {
        recovered.snapshot = recoveryStore_->load(left);
    } catch (const platform::Error& e) {
        platform::ErrorReporter::report(QCoreApplication::translate("App", "Cannot recover %1: %2").arg(RecoveryDialog::nameOf(left), e.Message()));
        return;
    }
    const platform::Snapshot& snapshot = recovered.snapshot;
    recovered.fileChangedSince = !snapshot.file.isEmpty()
        && snapshot.loaded.differsFrom(platform::FileIdentity::current(snapshot.file, snapshot.loaded));
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    // A page that holds no document (the login page, settings) gives its tab to the recovered one.
    const bool reuse = frame && (!frame->Content() || (!qobject_cast<TypePage*>(frame->Content()) && frame->Content()->isBlank()));
    (reuse ? frame : newTab())->Navigate(&PageTypes::TypePage, QVariant::fromValue(std::move(recovered)));
}

void App::openDroppedFiles(const QStringList& paths)
{
    openLaunchedDocuments(paths);
}

void App::adoptTab(platform::UIElement* content)
{
    auto* frame = qobject_cast<platform::Frame*>(content);
    // A frame is adopted once, however often it changes tabs.
    if (!frame || frame->property("orvelAdopted").toBool())
        return;
    frame->setProperty("orvelAdopted", true);
    frame->NavigationFailed += platform::handler(this, &App::OnNavigationFailed);
}

platform::Frame* App::newTab()
{
    auto* frame = new platform::Frame;
    platform::TabView* tabs = platform::Window::Current()->Tabs();
    tabs->setCurrentIndex(tabs->addTab(frame));
    return frame;
}

void App::newTabOnMainMenu()
{
    newTab()->Navigate(&PageTypes::MainOrv1Menu);
}

void App::newDocument()
{
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    // A page that holds no document (the login page, settings) gives its tab to the new one.
    const bool reuse = frame && (!frame->Content() || (!qobject_cast<TypePage*>(frame->Content()) && frame->Content()->isBlank()));
    (reuse ? frame : newTab())->Navigate(&PageTypes::TypePage);
}

platform::FireAndForget App::openFileFromKey()
{
    const QPointer<App> self(this);
    const std::shared_ptr<platform::StorageFile> file = co_await textimport::pickTextFile();
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    if (!file || !self || !frame)
        co_return;
    co_await openDocument(frame, file->Path());
}

platform::FireAndForget App::importWordFromKey()
{
    const QPointer<App> self(this);
    const std::shared_ptr<platform::StorageFile> file = co_await textimport::pickWordDocument(this);
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    if (!file || !self || !frame)
        co_return;
    co_await importWordDocument(frame, file);
}

void App::showWindowTitle()
{
    platform::Window* window = platform::Window::Current();
    const QString product = productIdentity().displayName;
    auto* frame = qobject_cast<platform::Frame*>(window->Content());
    auto* editor = frame ? qobject_cast<TypePage*>(frame->Content()) : nullptr;
    // The editor names its document (its own title); every other page shows the program's name alone.
    window->setWindowTitle(editor ? QStringLiteral("%1 \u2014 %2").arg(editor->windowTitle(), product) : product);
}

void App::OnSuspending(QObject*, platform::SuspendingEventArgs& e)
{
    // Unsaved changes are kept in recovery snapshots as they are typed: nothing waits to be saved.
    auto deferral = e.SuspendingOperation().GetDeferral();
    deferral->Complete();
}

void App::OnNavigationFailed(QObject*, platform::NavigationFailedEventArgs& e)
{
    // A navigation without a page type is reported like any other failure rather than crashing here.
    const QString name = e.SourcePageType ? e.SourcePageType->FullName() : QStringLiteral("(none)");
    throw platform::Error(QStringLiteral("Failed to load Page ") + name, e.Exception);
}

Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider& App::Provider()
{
    if (!_provider)
        _provider = std::make_unique<Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider>();
    return *_provider;
}

platform::IXamlType* App::GetXamlType(platform::Type type)
{
    return Provider().GetXamlTypeByType(type);
}

platform::IXamlType* App::GetXamlType(const QString& fullName)
{
    return Provider().GetXamlTypeByName(fullName);
}

std::vector<platform::XmlnsDefinition> App::GetXmlnsDefinitions()
{
    return {};
}

} // namespace Orvel_2_5
