// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/types/PageTypes.h"

#include "platform/controls/Button.h"
#include "platform/io/FileSavePicker.h"
#include "platform/errors/FireAndForget.h"
#include "platform/controls/Image.h"
#include "platform/encoding/TextEncoding.h"
#include "platform/shell/Page.h"
#include "platform/text/RichEditBox.h"

#include "highlight/Highlight.h"

#include <memory>

class QTextCharFormat;

namespace Orvel_2_5 {

class CloseQuestion;
class CursorMarks;
class DocumentFormatMenus;
class DocumentRecovery;
class DocumentSaver;
class DocumentState;
class EditorMenu;
class EditorZoom;
class FileChangeBar;
class FindBar;
class OutsideChanges;
struct RecoveredDocument;
class FormatButtonStates;
class GoToLineBar;
class IndentKeys;
class LineNumberGutter;
class SourceColouring;
class StatusLine;

// The editor page: rich text with four formatting commands, saving the plain text under one of
// nine file types, and leaving for the main menu once the user confirms that nothing is saved.
// A text given as the navigation parameter is put into the editor as plain paragraphs; a
// textimport::TextFile also makes its file the document's file; a textimport::ImportedWordDocument
// goes in with its formats and has no file of its own (saving proposes a file beside the Word
// document, never the Word document itself). The page knows its document's
// file and modified state, names them in documentTitle(), saves in place with Ctrl+S (Ctrl+Shift+S
// always asks for a file), and asks before the window closes over unsaved changes. A find and
// replace bar opens above the text and a status line runs below it; the format buttons show the
// selection's state; the text is shown as its document's kind wants (DocumentKind). Tab and
// Shift+Tab indent and unindent in the text (IndentKeys), F6 moves between the text and the
// bar; the current line and the bracket pair at the cursor are marked (CursorMarks); Ctrl+L goes
// to a line (GoToLineBar); the view zooms (EditorZoom); a menu at the end of the bar holds every
// command with its keys (EditorMenu), printing and exporting as PDF among them. While the
// document holds unsaved changes a recovery snapshot of it is kept (DocumentRecovery); a
// RecoveredDocument parameter gives such a snapshot back. The document's file is watched for
// changes by other programs (OutsideChanges), and a file this user may not write is marked
// "[Read-only]" in the title.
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

    // Shows the text as the document kept in fileName is written: source code in the fixed-width
    // font, unwrapped, prose in the general font, wrapped (see DocumentKind). Empty is a new document.
    void applyDocumentKind(const QString& fileName);
    // The colours of the document's source code, in the editor's layout alone. A document gets
    // the language of its file's type (SourceLanguages) once it is opened or saved as one, its
    // colours from the desktop's palette (SourceScheme); a new document has none.
    SourceColouring* sourceColouring() const;
    // The find and replace bar above the editor (Ctrl+F, Ctrl+H).
    FindBar* findBar() const;
    // The line under the editor: the cursor's position and short messages (StatusLine::showMessage).
    StatusLine* statusLine() const;
    // The bar that goes to a line (Ctrl+L), in the find bar's place.
    GoToLineBar* goToLineBar() const;
    // The menu at the end of the bar.
    EditorMenu* editorMenu() const;
    // The zoom of the text's view.
    EditorZoom* zoom() const;
    // The line numbers at the left of the text: shown for source, hidden for prose, switchable.
    LineNumberGutter* lineNumbers() const;
    // The save dialog the save image opens: the nine file types in the order offered, the
    // documents folder and the proposed name.
    static platform::FileSavePicker savePicker();
    // The bar above the text that tells of a change to the file by another program.
    FileChangeBar* fileChangeBar() const;
    // The recovery snapshot this page keeps of its document (see DocumentRecovery).
    DocumentRecovery* recovery() const;
    // Throws the document's changes away for good: its recovery snapshot goes (the user closes it
    // without saving).
    void discardRecovery();
    // The absolute path of the document's file: empty for a new document, else the opened file
    // or the file last saved to.
    QString documentFile() const;
    // Whether the text changed since it was loaded or last saved.
    bool isDocumentModified() const;
    // The document's part of the window title: its file's name ("Untitled" for a new document),
    // after a "• " mark while modified.
    QString documentTitle() const;
    // Asks Save, Don't Save or Cancel when the text holds unsaved changes.
    QCoro::Task<bool> ConfirmLeaveAsync() override;
    // The status line's encoding and line-end menus.
    DocumentFormatMenus* formatMenus() const { return formatMenus_; }
    // Reads the document's file again in encoding, after asking when the text holds unsaved
    // changes; bytes that are not text in encoding are reported and change nothing.
    platform::FireAndForget reopenWith(platform::TextEncoding encoding);
    // The document's file, or for a Word import the Word document it came from; empty for a new
    // document.
    QString documentPath() const override;
    // True for a new document that is still empty and unchanged: an opened file may take its place.
    bool isBlank() const override;
    // Saves in place (asking for a file when the document has none); true once the text is
    // written, false when the user cancelled or the write failed (the failure reported).
    QCoro::Task<bool> saveDocument();
    // Whether a save of the document is taking or writing its text.
    bool isSaving() const;
    // What the page knows of its document besides the text: its file, line end, modified state.
    DocumentState* document() const { return state_; }

Q_SIGNALS:
    // Emitted once the text the page was shown with is all in the editor.
    void textLoaded();
    // The document's file changed (see documentFile()).
    void documentFileChanged(const QString& path);
    // documentTitle() changed.
    void documentTitleChanged(const QString& title);

protected:
    // Puts the focus in the editor and a text parameter into it; no parameter leaves it empty.
    void OnNavigatedTo(platform::NavigationEventArgs& e) override;

protected:
    // A new desktop palette brings the scheme of its kind, light or dark.
    void changeEvent(QEvent* event) override;

private:
    void chooseLanguage(const QString& fileName);
    void showLanguage(const std::shared_ptr<const highlight::Language>& language);
    void showFormatOn(int format, QAbstractButton* button);
    void Bold_Click(QObject* sender, platform::RoutedEventArgs& e);
    void Italic_Click(QObject* sender, platform::RoutedEventArgs& e);
    void Underline_Click(QObject* sender, platform::RoutedEventArgs& e);
    void Strikethrough_Click(QObject* sender, platform::RoutedEventArgs& e);
    platform::FireAndForget BackButton_Tapped(QObject* sender, platform::TappedRoutedEventArgs e);
    platform::FireAndForget DiskImage_Tapped(QObject* sender, platform::TappedRoutedEventArgs e);
    platform::FireAndForget saveInPlace();
    platform::FireAndForget printDocument();
    platform::FireAndForget exportPdf();
    void connectMenu();
    void switchFocus();
    void tellOfFormattingNotWritten();
    void textInEditor();
    void showRecovered(const RecoveredDocument& recovered);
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
    FormatButtonStates* formatStates_ = nullptr;
    FindBar* findBar_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    GoToLineBar* goToLine_ = nullptr;
    IndentKeys* indentKeys_ = nullptr;
    CursorMarks* cursorMarks_ = nullptr;
    EditorZoom* zoom_ = nullptr;
    EditorMenu* menu_ = nullptr;
    LineNumberGutter* gutter_ = nullptr;
    // Saving a formatted text says once that the formatting stays behind.
    bool toldOfFormatting_ = false;
    DocumentFormatMenus* formatMenus_ = nullptr;
    FileChangeBar* changeBar_ = nullptr;
    DocumentRecovery* recovery_ = nullptr;
    OutsideChanges* outside_ = nullptr;
    SourceColouring* colouring_ = nullptr;
    // Counts the requests for a language, so that only the latest one's answer is shown.
    int languageRequest_ = 0;
    // Whether the text last handed to the editor may hold a U+2028 of the file's own.
    bool loadMayHoldLineSeparators_ = true;
};

} // namespace Orvel_2_5
