// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/errors/FireAndForget.h"
#include "platform/shell/Page.h"
#include "platform/controls/ScrollViewer.h"
#include "platform/io/StorageFile.h"
#include "platform/controls/TextBlock.h"

#include <QCoroTask>

#include <memory>

namespace Orvel_2_5 {

// The main menu: a new document, an existing file, a Word document to import, or the settings area. Its import members
// forward to the free functions of import/.
class MainOrv1Menu : public platform::Page, public platform::IComponentConnector, public platform::IComponentConnector2 {
    Q_OBJECT
public:
    static constexpr const platform::TypeInfo& staticType = PageTypes::MainOrv1Menu;

    MainOrv1Menu();

    // Loads "ms-appx:///MainBaseOrvMenu1.xaml" the first time it is called; later calls do nothing.
    void InitializeComponent();
    void Connect(int connectionId, QObject* target) override;
    platform::IComponentConnector* GetBindingConnector(int connectionId, QObject* target) override;

    // The plain text of a Word document (.docx): the text of every text run of its main part,
    // joined with nothing in between and cleaned by CleanUnicode. A package without a main part
    // yields the text "Impossible de lire le document (document.xml introuvable)."; any other
    // failure (unreadable file, not a package, damaged data, malformed XML) fails the task.
    QCoro::Task<QString> ExtractDocxText(std::shared_ptr<platform::StorageFile> file);

    // input without the code units that XML text cannot hold; order kept, nothing replaced.
    static QString CleanUnicode(const QString& input);

private:
    void NewFile1_Click(QObject* sender, platform::RoutedEventArgs& e);
    void SettingsButton_Click(QObject* sender, platform::RoutedEventArgs& e);
    platform::FireAndForget OpenFile_Click(QObject* sender, platform::RoutedEventArgs e);
    void Release_SelectionChanged(QObject* sender, platform::RoutedEventArgs& e);
    platform::FireAndForget ImportWord_Click(QObject* sender, platform::RoutedEventArgs e);

    platform::ScrollViewer* Scrollpage = nullptr;
    platform::Button* NewFile1 = nullptr;
    platform::Button* SettingsButton = nullptr;
    platform::Button* OpenFile = nullptr;
    platform::TextBlock* Release = nullptr;
    platform::TextBlock* News = nullptr;
    platform::TextBlock* vide1 = nullptr;
    platform::TextBlock* textBlock2_Copy = nullptr;
    platform::Button* ImportWord = nullptr;
    bool _contentLoaded = false;
};

} // namespace Orvel_2_5
