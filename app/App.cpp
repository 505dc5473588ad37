// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/App.h"

#include "app/ProductIdentity.h"
#include "app/RecoveryDialog.h"
#include "pages/types/PageTypes.h"

#include "pages/OpenDocument.h"
#include "editor/RecoveredDocument.h"
#include "editor/TypePage.h"

#include "platform/errors/Error.h"
#include "platform/errors/ErrorReporter.h"
#include "platform/io/FileIO.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/Window.h"

#include <QPointer>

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

void App::OnLaunched(platform::LaunchActivatedEventArgs& e)
{
    platform::Window* window = platform::Window::Current();
    auto* rootFrame = qobject_cast<platform::Frame*>(window->Content());
    if (!rootFrame) {
        rootFrame = new platform::Frame;
        rootFrame->setObjectName(QStringLiteral("RootFrame"));
        rootFrame->NavigationFailed += platform::handler(this, &App::OnNavigationFailed);
        connect(rootFrame, &platform::Frame::navigated, this, &App::showTitleOf);
        window->Content(rootFrame);
    }
    connect(window, &platform::Window::filesDropped, this, &App::openDroppedFiles, Qt::UniqueConnection);

    if (e.PrelaunchActivated)
        return;
    // Offered once the window shows: the user decides over the program's own window.
    QMetaObject::invokeMethod(this, &App::offerRecovery, Qt::QueuedConnection);

    // `orvel FILE` and a file handed over by a later start go straight to an editor.
    if (isDocumentPath(e.Arguments)) {
        openLaunchedDocument(rootFrame, e.Arguments);
        window->Activate();
        return;
    }

    if (!rootFrame->Content())
        rootFrame->Navigate(&PageTypes::Login, e.Arguments);
    window->Activate();
}

platform::FireAndForget App::openLaunchedDocument(platform::Frame* target, QString path)
{
    const QPointer<platform::Frame> frame(target);
    const bool opened = co_await openDocument(frame, path);
    // A first start whose file could not be opened starts as any other.
    if (!opened && frame && !frame->Content())
        frame->Navigate(&PageTypes::Login, path);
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
    connect(dialog, &RecoveryDialog::recoverChosen, this, [this](const platform::RecoveryStore::Left& entry) { recover(entry); });
    connect(dialog, &RecoveryDialog::discardChosen, this, [this](const platform::RecoveryStore::Left& entry) {
        if (recoveryStore_)
            recoveryStore_->discard(entry);
    });
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
}

platform::FireAndForget App::recover(platform::RecoveryStore::Left left)
{
    const QPointer<App> self(this);
    if (!recoveryStore_)
        co_return;
    RecoveredDocument recovered;
    recovered.left = left;
    try {
        recovered.snapshot = recoveryStore_->load(left);
    } catch (const platform::Error& e) {
        platform::ErrorReporter::report(QStringLiteral("Cannot recover %1: %2").arg(RecoveryDialog::nameOf(left), e.Message()));
        co_return;
    }
    const platform::Snapshot& snapshot = recovered.snapshot;
    recovered.fileChangedSince = !snapshot.file.isEmpty()
        && snapshot.loaded.differsFrom(platform::FileIdentity::current(snapshot.file, snapshot.loaded));
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    if (!frame)
        co_return;
    co_await showInNewEditor(frame, QVariant::fromValue(std::move(recovered)));
}

void App::openDroppedFiles(const QStringList& paths)
{
    auto* frame = qobject_cast<platform::Frame*>(platform::Window::Current()->Content());
    // One editor shows one document: the first file dropped is the one opened.
    if (frame && !paths.isEmpty())
        openLaunchedDocument(frame, paths.constFirst());
}

void App::showTitleOf(platform::Page* page)
{
    const QString product = productIdentity().displayName;
    auto* editor = qobject_cast<TypePage*>(page);
    // The editor names its document; every other page shows the program's name alone.
    if (!editor) {
        platform::Window::Current()->setWindowTitle(product);
        return;
    }
    // The page's own name is its document's, so that the window's accessible name says it once.
    editor->setWindowTitle(editor->documentTitle());
    platform::Window::Current()->setWindowTitle(QStringLiteral("%1 \u2014 %2").arg(editor->documentTitle(), product));
    const QPointer<platform::Frame> frame(editor->Frame());
    connect(editor, &TypePage::documentTitleChanged, this, [editor, frame, product](const QString& title) {
        editor->setWindowTitle(title);
        // A page that was left keeps its title to itself.
        if (frame && frame->Content() == editor)
            platform::Window::Current()->setWindowTitle(QStringLiteral("%1 \u2014 %2").arg(title, product));
    });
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
