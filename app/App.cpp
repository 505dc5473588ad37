// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/App.h"

#include "app/ProductIdentity.h"
#include "pages/types/PageTypes.h"

#include "pages/OpenDocument.h"
#include "editor/TypePage.h"

#include "platform/errors/Error.h"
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
}

App::~App() = default;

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
    // Orvel keeps no state between runs, so there is nothing to save.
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
