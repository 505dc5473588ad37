// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>

namespace platform {
class Frame;
class Page;
}

namespace Orvel_2_5 {

// The one way a file reaches an editor: the open command, `orvel FILE`, a file handed over by a
// later start, and a file dropped on the window all come here. A file already shown in a tab is
// not opened again: that tab is shown. A Word document is imported (see importWordDocument); any
// other file is read: reads the file at path (the open command's strict read: any name, the same
// decoding and errors), then shows the text in a new editor page whose document is that file, in
// the tab of frame when its page is blank (the main menu, an empty new document), else in a new
// tab (see showInNewEditor). Completes with true once an editor shows it; false when the read
// failed (reported to the ErrorReporter, nothing else changed), the user kept the page, or frame
// or owner (when given) went away meanwhile.
QCoro::Task<bool> openDocument(platform::Frame* frame, QString path, const QObject* owner = nullptr);

// Shows a new editor page with parameter: in frame when the page it shows is blank
// (Page::isBlank) or it shows none, else in a new tab of the window, which becomes the tab shown.
// A frame that is in no tab of the window is replaced in place once its page agrees to go (an
// editor with unsaved changes asks Save, Don't Save or Cancel). True once it shows; false when
// the user kept the page, or frame or owner (when given) went away meanwhile.
QCoro::Task<bool> showInNewEditor(platform::Frame* frame, QVariant parameter, const QObject* owner = nullptr);

// Shows the tab whose page shows the document at path and returns its page; null (nothing
// changed) when no tab shows it. Paths are compared once made canonical where the file exists.
platform::Page* showTabOfDocument(const QString& path);

// Whether path names a Word document (.docx), which is not text: openDocument hands such a file
// to the Word import (importWordDocument) instead of the text read.
bool isWordDocument(const QString& path);

// Whether a launch argument string names a document to open: an absolute path.
bool isDocumentPath(const QString& arguments);

} // namespace Orvel_2_5
