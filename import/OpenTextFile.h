#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvel_2_5::textimport {

// The file types the open picker offers, in the order it lists them.
const QStringList& openableFileTypes();

// Lets the user pick one file of openableFileTypes() and reads it as text, with a busy pointer
// while the read takes long. Nothing when the user cancels or owner is destroyed meanwhile (the
// file is then not read); a file that cannot be read as text fails the task.
QCoro::Task<std::optional<QString>> pickAndReadTextFile(const QObject* owner);

} // namespace Orvel_2_5::textimport
