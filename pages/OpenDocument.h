// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

namespace platform {
class Frame;
}

namespace Orvel_2_5 {

// The one way a file reaches an editor: the open command, `orvel FILE`, a file handed over by a
// later start, and a file dropped on the window all come here. A Word document is imported (see
// importWordDocument); any other file is read: reads the file at path (the open
// command's strict read: any name, the same decoding and errors), then lets the page frame shows
// ask first (an editor with unsaved changes asks Save, Don't Save or Cancel), then shows the text
// in a new editor page whose document is that file. Completes with true once the editor shows
// it; false when the read failed (reported to the ErrorReporter, nothing else changed), the user
// kept the page, or frame or owner (when given) went away meanwhile.
QCoro::Task<bool> openDocument(platform::Frame* frame, QString path, const QObject* owner = nullptr);

// Lets the page frame shows ask first (an editor with unsaved changes asks Save, Don't Save or
// Cancel), then shows a new editor page with parameter. True once it shows; false when the user
// kept the page, or frame or owner (when given) went away meanwhile.
QCoro::Task<bool> showInNewEditor(platform::Frame* frame, QVariant parameter, const QObject* owner = nullptr);

// Whether path names a Word document (.docx), which is not text: openDocument hands such a file
// to the Word import (importWordDocument) instead of the text read.
bool isWordDocument(const QString& path);

// Whether a launch argument string names a document to open: an absolute path.
bool isDocumentPath(const QString& arguments);

} // namespace Orvel_2_5
