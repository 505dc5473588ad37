#pragma once

#include "BusyPointer.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTimer>

namespace platform {

class RichEditBox;

// Puts a plain text into an editor slice by slice, a few milliseconds of work per turn of the
// event loop, so that the window keeps answering while a very large text goes in. While it runs
// the editor is read-only, keeps no undo history and is not laid out; a busy pointer shows once
// it has taken longer than a moment. RichEditBox::loadPlainText is the way to use it.
class PlainTextLoader : public QObject {
    Q_OBJECT
public:
    // Starts at the end of editor's text, on the next turn of the event loop.
    PlainTextLoader(RichEditBox* editor, QString text);
    // Takes the busy pointer away if it is still shown (busy_ does). The editor must still be whole.
    ~PlainTextLoader() override = default;

    // Puts the rest of the text in now; finished is emitted before it returns.
    void finish();
    // Stops where it is and gives the editor back as it was (no finished signal).
    void abandon();
    // True once all the text is in.
    bool isFinished() const { return finished_; }

Q_SIGNALS:
    // Emitted once, when all the text is in the editor.
    void finished();

private:
    void runSlices();
    bool insertSlice();
    void stop();
    void restoreEditor();

    RichEditBox* editor_;
    QString text_;
    qsizetype next_ = 0;
    QTextCursor cursor_;
    QTimer turn_;
    BusyPointer busy_;
    bool finished_ = false;
    bool wasReadOnly_ = false;
    bool hadUndo_ = true;
};

} // namespace platform
