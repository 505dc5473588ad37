// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include <unistd.h>

namespace Orvel_2_5 {

DocumentState::DocumentState(QTextDocument* document, QObject* parent)
    : QObject(parent)
    , document_(document)
{
    connect(document, &QTextDocument::modificationChanged, this, [this] { Q_EMIT titleChanged(title()); });
}

bool DocumentState::isModified() const
{
    return document_ && document_->isModified();
}

void DocumentState::setFile(const QString& path, LineEnd lineEnd)
{
    setLineEnd(lineEnd);
    if (path == file_) {
        updateFileReadOnly();
        return;
    }
    file_ = path;
    fileReadOnly_ = false;
    updateFileReadOnly();
    Q_EMIT documentFileChanged(file_);
    Q_EMIT titleChanged(title());
}

void DocumentState::updateFileReadOnly()
{
    const QByteArray native = QFile::encodeName(file_);
    const bool readOnly = !file_.isEmpty() && ::access(native.constData(), F_OK) == 0 && ::access(native.constData(), W_OK) != 0;
    if (readOnly == fileReadOnly_)
        return;
    fileReadOnly_ = readOnly;
    Q_EMIT titleChanged(title());
}

void DocumentState::setNameWithoutFile(const QString& name)
{
    nameWithoutFile_ = name;
    Q_EMIT titleChanged(title());
}

void DocumentState::setEncoding(const platform::TextEncoding& encoding)
{
    if (encoding == encoding_)
        return;
    encoding_ = encoding;
    Q_EMIT formatChanged();
}

void DocumentState::setLineEnd(LineEnd lineEnd)
{
    if (lineEnd == lineEnd_)
        return;
    lineEnd_ = lineEnd;
    Q_EMIT formatChanged();
}

void DocumentState::markSaved(const QString& path)
{
    setFile(path, lineEnd_);
    // Emits modificationChanged, and with it the new title, when the mark goes.
    if (document_)
        document_->setModified(false);
}

void DocumentState::setImportedFrom(const QString& path)
{
    if (path == importedFrom_)
        return;
    importedFrom_ = path;
    Q_EMIT titleChanged(title());
}

QString DocumentState::displayName() const
{
    if (!file_.isEmpty())
        return QFileInfo(file_).fileName();
    if (!importedFrom_.isEmpty())
        return QStringLiteral("%1 (imported)").arg(QFileInfo(importedFrom_).fileName());
    if (!nameWithoutFile_.isEmpty())
        return nameWithoutFile_;
    return QStringLiteral("Untitled");
}

QString DocumentState::title() const
{
    QString shown = isModified() ? QStringLiteral("\u2022 ") + displayName() : displayName();
    if (fileReadOnly_)
        shown += QStringLiteral(" [Read-only]");
    return shown;
}

QString DocumentState::shownPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/") && path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

} // namespace Orvel_2_5
