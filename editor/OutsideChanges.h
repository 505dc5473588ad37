// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/FireAndForget.h"
#include "platform/io/FileWatch.h"

#include <QObject>
#include <QPointer>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

class DocumentSaver;
class DocumentState;
class FileChangeBar;
class StatusLine;

// Watches a document's file for changes made by other programs. An unmodified document takes
// the file's new text in place, keeping the cursor and the scroll position, and the status line
// says so; a modified one shows the bar (Reload / Keep mine) and keeps the user's text until the
// user chooses. A file that is deleted or moved leaves the document modified, so that it is
// saved again. The program's own saves are not changes: the file is compared with what was
// loaded or last saved (size, time, hash), and not while a save is writing.
class OutsideChanges : public QObject {
    Q_OBJECT
public:
    // Watches the file of state's document shown in editor; every argument must outlive this.
    OutsideChanges(platform::RichEditBox* editor, DocumentState* state, DocumentSaver* saver, FileChangeBar* bar,
                   StatusLine* statusLine, QObject* parent = nullptr);

    // Looks at the file now (the watch does this by itself).
    void check();

Q_SIGNALS:
    // The file's text was reloaded into the editor.
    void reloaded();

private:
    void fileChanged(const QString& path);
    platform::FireAndForget reload(bool keepPosition);
    void keepMine();

    QPointer<platform::RichEditBox> editor_;
    QPointer<DocumentState> state_;
    QPointer<DocumentSaver> saver_;
    QPointer<FileChangeBar> bar_;
    QPointer<StatusLine> statusLine_;
    platform::FileWatch watch_;
    bool reloading_ = false;
};

} // namespace Orvel_2_5
