#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace platform {
class Frame;
}

namespace Orvel_2_5 {

// The one way a file reaches an editor: the open command, `orvel FILE`, a file handed over by a
// later start, and a file dropped on the window all come here. Reads the file at path (the open
// command's strict read: any name, the same decoding and errors), then lets the page frame shows
// ask first (an editor with unsaved changes asks Save, Don't Save or Cancel), then shows the text
// in a new editor page whose document is that file. Completes with true once the editor shows
// it; false when the read failed (reported to the ErrorReporter, nothing else changed), the user
// kept the page, or frame or owner (when given) went away meanwhile.
QCoro::Task<bool> openDocument(platform::Frame* frame, QString path, const QObject* owner = nullptr);

// Whether path names a Word document (.docx), which is not text: openDocument is where such a
// file is to be handed to the Word import instead of the text read.
bool isWordDocument(const QString& path);

// Whether a launch argument string names a document to open: an absolute path.
bool isDocumentPath(const QString& arguments);

} // namespace Orvel_2_5
