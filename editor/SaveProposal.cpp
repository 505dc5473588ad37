// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SaveProposal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Orvel_2_5 {

SaveProposal::SaveProposal(const QString& sourcePath)
    : source_(QFileInfo(sourcePath).absoluteFilePath())
{
}

QString SaveProposal::file(const QString& firstExtension) const
{
    const QFileInfo source(source_);
    QString name = source.completeBaseName();
    if (name.isEmpty())
        name = QCoreApplication::translate("SaveProposal", "Orvel Text");
    if (name.contains(QLatin1Char('.')))
        name += firstExtension;
    return QDir(source.absolutePath()).filePath(name);
}

bool SaveProposal::isSource(const QString& path) const
{
    // The same file under another spelling of its path (a link, "..") is the same file.
    return QFileInfo(path) == QFileInfo(source_);
}

} // namespace Orvel_2_5
