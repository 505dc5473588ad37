#pragma once

#include "FireAndForget.h"
#include "Frame.h"
#include "StorageFile.h"

#include <QCoroTask>

#include <memory>

namespace Orvel_2_5 {

// Imports the Word document file into a new editor page shown in frame: its paragraphs, line
// breaks and tabs, with bold, italic, underline and strikethrough. A document without a main text
// part is shown as a message ("This Word document has no main text part") and frame keeps the
// page it shows; a document that cannot be read fails the task with the engine's reason, frame
// again unchanged. Nothing happens to frame when it is gone by the time the document is read.
// The main menu's import command and opening a .docx by its path both come here.
QCoro::Task<void> importWordDocument(platform::Frame* frame, std::shared_ptr<platform::StorageFile> file);

} // namespace Orvel_2_5
