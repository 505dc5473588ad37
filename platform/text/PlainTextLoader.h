#pragma once

#include "FormattedText.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTimer>

namespace platform {

class RichEditBox;

// Puts a plain text into an editor slice by slice, a few milliseconds of work per turn of the
// event loop, so that the window keeps answering while a very large text goes in. While it runs
// the editor is read-only, keeps no undo history and is not laid out; a busy pointer shows once
// it has taken longer than a moment. Formatted text goes in the same way, each run in its format.
// RichEditBox::loadPlainText and loadFormattedText are the way to use it.
class PlainTextLoader : public QObject {
    Q_OBJECT
public:
    // Starts at the end of editor's text, on the next turn of the event loop.
    PlainTextLoader(RichEditBox* editor, QString text);
    // The same for a formatted text, whose runs must cover it exactly.
    PlainTextLoader(RichEditBox* editor, const FormattedText& text);
    // Takes the busy pointer away if it is still shown. The editor must still be whole.
    ~PlainTextLoader() override;

    // Puts the rest of the text in now; finished is emitted before it returns.
    void finish();
    // Stops where it is and gives the editor back as it was (no finished signal).
    void abandon();
    // True once all the text is in.
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    // Emitted once, when all the text is in the editor.
    void finished();

private:
    void runSlices();
    bool insertSlice();
    void complete();
    void restoreEditor();
    void showBusy();
    void hideBusy();
    void insertRuns(qsizetype end);
    const QTextCharFormat& charFormat(const CharacterFormat& format);

    RichEditBox* m_editor;
    QString m_text;
    qsizetype m_next = 0;
    // Formatted text: its runs, the one m_next is in and how far into it m_next is.
    QList<FormattedRun> m_runs;
    qsizetype m_run = 0;
    qsizetype m_runOffset = 0;
    QList<std::pair<CharacterFormat, QTextCharFormat>> m_formats;
    QTextCursor m_cursor;
    QTimer m_turn;
    QTimer m_busyDelay;
    bool m_busyShown = false;
    bool m_finished = false;
    bool m_wasReadOnly = false;
    bool m_hadUndo = true;
};

} // namespace platform
