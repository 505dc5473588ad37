// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/XamlTypeInfoProvider.h"

#include "platform/shell/Application.h"
#include "platform/errors/FireAndForget.h"
#include "platform/shell/Frame.h"
#include "platform/shell/NavigationEventArgs.h"
#include "platform/shell/XamlMetadata.h"

#include <QPointer>

#include <memory>

#include "platform/recovery/RecoveryStore.h"

namespace Orvel_2_5 {

class RecoveryDialog;

// The application object: finds or creates the root frame on every launch, shows the login page
// first, and answers the frame's questions about the application's page types. It keeps the
// run's recovery folder (RecoveryStore), and at the first launch that shows a page it offers what
// an earlier run that did not end properly left there.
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
    platform::FireAndForget openLaunchedDocument(platform::Frame* frame, QString path);
    void openDroppedFiles(const QStringList& paths);
    void showTitleOf(platform::Page* page);
    void OnSuspending(QObject* sender, platform::SuspendingEventArgs& e);
    void OnNavigationFailed(QObject* sender, platform::NavigationFailedEventArgs& e);
    Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider& Provider();
    void offerRecovery();
    platform::FireAndForget recover(platform::RecoveryStore::Left left);

    bool _contentLoaded = false;
    std::unique_ptr<Orvel_Code_2_5_XamlTypeInfo::XamlTypeInfoProvider> _provider;
    std::unique_ptr<platform::RecoveryStore> recoveryStore_;
    bool recoveryOffered_ = false;
    QPointer<RecoveryDialog> recoveryDialog_;
};

} // namespace Orvel_2_5
