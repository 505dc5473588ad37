// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/text/FormattedText.h"
#include "platform/text/TextFormatting.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <functional>
#include <memory>

class QTextCharFormat;

namespace platform {

class SlicedEdit;
class TextDocument;

// A rich text editor: typing, undo and redo (also on Ctrl+Y), cut, copy and paste, select all, and Ctrl+B, Ctrl+I
// and Ctrl+U, which switch the selection's bold, italic and underline as the formatting commands
// do. Pasting and dropping keep the text with bold, italic, underline and strikethrough alone
// (see pastedText) and never bring in images, tables or other objects. The text is laid out a
// paragraph at a time as it is shown, so that typing, moving and scrolling cost the same in a
// text of any length; the characters keep their formats as in any text document. Loading,
// pasting a large plain text and formatting a large selection run in slices (SlicedEdit), so
// that the window keeps answering whatever the size; until such a change is done the editor is
// read-only and says so by its pointer, and whatever looks at the text first completes it.
class RichEditBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // An empty editor that accepts rich text.
    explicit RichEditBox(QWidget* parent = nullptr);
    // Abandons a running load, paste or format change and takes its busy pointer away; gives
    // the memory of a large text back to the system.
    ~RichEditBox() override;

    // The editor's text document; it lives as long as the editor.
    TextDocument* Document() const;

    // Replaces the text with text as plain paragraphs, one per line whatever the line ends (LF,
    // CRLF, CR). The text goes in slice by slice with a turn of the event loop between slices, so
    // that a very large text does not freeze the window; meanwhile the editor is read-only, and
    // the loaded text is not an edit that undo takes back, nor does it mark the document
    // modified. plainTextLoaded follows, always from the event loop. A load that is still running
    // is abandoned.
    void loadPlainText(QString text);
    // Replaces the text with text, each run in its format, in the same slices and with the same
    // guarantees as loadPlainText; plainTextLoaded follows.
    void loadFormattedText(const FormattedText& text);
    // True from loadPlainText (or loadFormattedText), its clearing of the old text included,
    // until plainTextLoaded.
    bool isLoadingPlainText() const;
    // How much of a running load is in the editor, from 0 to 1; 1 when no load runs.
    double loadProgress() const;
    // Completes a running load, paste or format change at once; plainTextLoaded follows a load
    // before it returns.
    void finishLoadingPlainText();
    // True while a load, paste or format change runs in slices.
    bool hasPendingEdit() const;
    // Holds the text unchangeable while held is true (a save taking it a slice at a time), the
    // pointer over it saying so; released, the editor is as writable as it was.
    void holdText(bool held);
    // True between holdText(true) and holdText(false).
    bool isTextHeld() const { return held_; }

    // Leaves width pixels at the left of the text for a margin of the caller's (line numbers).
    void setLeftMargin(int width);
    // The first paragraph the view shows (partly, perhaps).
    QTextBlock firstShownBlock() const;
    // Where block is drawn, in the view's coordinates; valid only for a paragraph laid out,
    // which every paragraph from firstShownBlock() down to the view's bottom is.
    QRectF shownGeometry(const QTextBlock& block) const;

    // Merges change into the characters from start up to end in slices, as one step of undo;
    // a running change is completed first.
    void mergeCharFormatInSlices(int start, int end, const QTextCharFormat& change);

Q_SIGNALS:
    // Emitted when all the text given to loadPlainText or loadFormattedText is in the editor.
    void plainTextLoaded();
    // Emitted as a load starts, before any of its text is in the editor.
    void loadStarted();
    // The editor is going while its text is held: the last moment the document can be read.
    void heldTextGoing();
    // Emitted when a load ends, whether all of it went in (before plainTextLoaded) or it failed.
    void loadEnded();
    // Emitted as a running load puts more of its text in (see loadProgress).
    void loadProgressed(double progress);
    // Emitted when the format of what is typed next changes: the cursor moved to other
    // characters, or the format was set.
    void currentCharFormatChanged(const QTextCharFormat& format);

protected:
    // Text, markdown and web pages can be pasted or dropped; an image or other object alone cannot.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    // Inserts what pastedText keeps of source, as one step of undo.
    void insertFromMimeData(const QMimeData* source) override;
    // A dragged file is not text to insert: its drag goes on to the window, which opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    // Keeps the format keys from being taken as shortcuts of the window.
    bool event(QEvent* event) override;
    // Ctrl+B, Ctrl+I and Ctrl+U switch the selection's format; every other key edits as usual.
    void keyPressEvent(QKeyEvent* event) override;
    // Long paragraphs about to be painted keep their shaped text between paints.
    void paintEvent(QPaintEvent* event) override;
    // A new width lays out again only what is shown (and clears what was laid out before); an
    // unwrapped text once shown is not laid out again when only the view's width changes.
    void resizeEvent(QResizeEvent* event) override;

private:
    bool switchFormatFor(QKeyEvent* event);
    void startSlicedEdit(std::unique_ptr<SlicedEdit> edit);
    void startLoad(const std::function<std::unique_ptr<SlicedEdit>()>& makeLoader);
    void slicedEditFinished();
    void slicedEditFailed(const QString& message);
    void keepLongParagraphsShaped();
    void showBusy(bool busy);

    std::unique_ptr<TextDocument> document_;
    std::unique_ptr<SlicedEdit> edit_;
    bool held_ = false;
    bool readOnlyBeforeHold_ = false;
    bool clearingForLoad_ = false;
};

} // namespace platform
