#pragma once

#include "types/PageTypes.h"

#include "Button.h"
#include "FileSavePicker.h"
#include "FireAndForget.h"
#include "Image.h"
#include "Page.h"
#include "RichEditBox.h"

class QTextCharFormat;

namespace Orvel_2_5 {

class CloseQuestion;
class DocumentSaver;
class DocumentState;
class SaveNotice;

// The editor page: rich text with four formatting commands, saving the plain text under one of
// nine file types, and leaving for the main menu once the user confirms that nothing is saved.
// A text given as the navigation parameter is put into the editor as plain paragraphs; a
// textimport::TextFile also makes its file the document's file. The page knows its document's
// file and modified state, names them in its windowTitle() (the file's name, "Untitled" for a new
// document, after a "• " mark while modified), saves in place with Ctrl+S (Ctrl+Shift+S
// always asks for a file), and asks before the window closes over unsaved changes.
class TypePage : public platform::Page, public platform::IComponentConnector, public platform::IComponentConnector2 {
    Q_OBJECT
public:
    // The page type the frame creates this page for.
    static constexpr const platform::TypeInfo& staticType = PageTypes::TypePage;

    // An empty editor page with its markup loaded and connected.
    TypePage();

    // Loads "ms-appx:///TypePage.xaml" the first time it is called; later calls do nothing.
    void InitializeComponent();
    // Binds element number connectionId of the markup to its field or handler; raises
    // InvalidCastError when the element is not of the kind that number needs.
    void Connect(int connectionId, QObject* target) override;
    // Always null: the page has no compiled bindings.
    platform::IComponentConnector* GetBindingConnector(int connectionId, QObject* target) override;

    // The save dialog the save image opens: the nine file types in the order offered, the
    // documents folder and the proposed name.
    static platform::FileSavePicker savePicker();
    // The absolute path of the document's file: empty for a new document, else the opened file
    // or the file last saved to.
    QString documentFile() const;
    // Whether the text changed since it was loaded or last saved.
    bool isDocumentModified() const;
    // Asks Save, Don't Save or Cancel when the text holds unsaved changes.
    QCoro::Task<bool> ConfirmLeaveAsync() override;

Q_SIGNALS:
    // Emitted once the text the page was shown with is all in the editor.
    void textLoaded();
    // The document's file changed (see documentFile()).
    void documentFileChanged(const QString& path);

protected:
    // Puts the focus in the editor and a text parameter into it; no parameter leaves it empty.
    void OnNavigatedTo(platform::NavigationEventArgs& e) override;

private:
    void Bold_Click(QObject* sender, platform::RoutedEventArgs& e);
    void Italic_Click(QObject* sender, platform::RoutedEventArgs& e);
    void Underline_Click(QObject* sender, platform::RoutedEventArgs& e);
    void Strikethrough_Click(QObject* sender, platform::RoutedEventArgs& e);
    platform::FireAndForget BackButton_Tapped(QObject* sender, platform::TappedRoutedEventArgs e);
    platform::FireAndForget DiskImage_Tapped(QObject* sender, platform::TappedRoutedEventArgs e);
    platform::FireAndForget saveInPlace();
    void textInEditor();
    void keepFileMarkOutOfTyping(const QTextCharFormat& format);

    platform::RichEditBox* Editor = nullptr;
    platform::Button* MenuNotClosed = nullptr;
    platform::Button* MenuButton = nullptr;
    platform::Image* DiskImage = nullptr;
    platform::Image* BackButton = nullptr;
    bool _contentLoaded = false;

    DocumentState* state_ = nullptr;
    DocumentSaver* saver_ = nullptr;
    CloseQuestion* closeQuestion_ = nullptr;
    SaveNotice* saveNotice_ = nullptr;
};

} // namespace Orvel_2_5
