// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/XamlTypeInfoProvider.h"

#include "platform/shell/Application.h"
#include "platform/controls/UIElement.h"
#include "platform/errors/FireAndForget.h"
#include "platform/shell/Frame.h"
#include "platform/shell/NavigationEventArgs.h"
#include "platform/shell/XamlMetadata.h"

#include "platform/recovery/RecoveryStore.h"

#include <QPointer>

#include <memory>

namespace Orvel_2_5 {

class RecoveryDialog;

// The application object: finds or creates the root frame (the frame of the tab shown) on every
// launch, shows the login page first, opens the files a launch names each in a tab of its own,
// gives the window the keys of its tabs (Ctrl+T, Ctrl+N, and Ctrl+O and Ctrl+Shift+O away from
// the main menu), and answers the frame's questions about the application's page types. It keeps
// the run's recovery folder (RecoveryStore), and at the first launch that shows a page it offers
// what an earlier run that did not end properly left there, each recovered document in a tab of
// its own.
class App : public platform::Application, public platform::IXamlMetadataProvider {
    Q_OBJECT
public:
    App();
    ~App() override;

    // Marks the application's content as loaded; the application object has no markup of its own.
    void InitializeComponent();

    platform::IXamlType* GetXamlType(platform::Type type) override;
    platform::IXamlType* GetXamlType(const QString& fullName) override;
    // Always empty: no markup namespaces are defined.
    std::vector<platform::XmlnsDefinition> GetXmlnsDefinitions() override;

protected:
    void OnLaunched(platform::LaunchActivatedEventArgs& e) override;

private:
    platform::FireAndForget openLaunchedDocuments(QStringList paths);
    void openDroppedFiles(const QStringList& paths);
    void adoptTab(platform::UIElement* content);
    platform::Frame* newTab();
    void newTabOnMainMenu();
    void newDocument();
    platform::FireAndForget openFileFromKey();
    platform::FireAndForget importWordFromKey();
    void showWindowTitle();
    void OnSuspending(QObject* sender, platform::SuspendingEventArgs& e);
    void OnNavigationFailed(QObject* sender, platform::NavigationFailedEventArgs& e);
    Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider& Provider();
    void offerRecovery();
    void recover(const platform::RecoveryStore::Left& left);

    bool _contentLoaded = false;
    std::unique_ptr<Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider> _provider;
    std::unique_ptr<platform::RecoveryStore> recoveryStore_;
    bool recoveryOffered_ = false;
    QPointer<RecoveryDialog> recoveryDialog_;
};

} // namespace Orvel_2_5
