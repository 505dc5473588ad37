// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/shell/Frame.h"
#include "platform/io/StorageFile.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace Orvel_2_5 {

// Imports the Word document file into a new editor page, in frame or a new tab (see
// showInNewEditor): its paragraphs, line breaks and tabs, with bold, italic, underline and
// strikethrough. True once the editor shows it; a Word document a tab already shows is shown there.
// A document without a main text part is shown as a message ("This Word document has no main text
// part") and gives false, frame keeping its page; a document that cannot be read fails the task
// with the engine's reason, frame again unchanged. Nothing happens when frame or owner (when
// given) goes meanwhile. The main menu's import command and openDocument for a .docx come here.
QCoro::Task<bool> importWordDocument(platform::Frame* frame, std::shared_ptr<platform::StorageFile> file,
                                     const QObject* owner = nullptr);

} // namespace Orvel_2_5
