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
    lineEnd_ = lineEnd;
    if (path == file_) {
        updateReadOnly();
        return;
    }
    file_ = path;
    readOnly_ = false;
    updateReadOnly();
    Q_EMIT documentFileChanged(file_);
    Q_EMIT titleChanged(title());
}

void DocumentState::updateReadOnly()
{
    const QByteArray native = QFile::encodeName(file_);
    const bool readOnly = !file_.isEmpty() && ::access(native.constData(), F_OK) == 0 && ::access(native.constData(), W_OK) != 0;
    if (readOnly == readOnly_)
        return;
    readOnly_ = readOnly;
    Q_EMIT titleChanged(title());
}

void DocumentState::setNameWithoutFile(const QString& name)
{
    nameWithoutFile_ = name;
    Q_EMIT titleChanged(title());
}

void DocumentState::markSaved(const QString& path)
{
    setFile(path, lineEnd_);
    // Emits modificationChanged, and with it the new title, when the mark goes.
    if (document_)
        document_->setModified(false);
}

QString DocumentState::displayName() const
{
    if (file_.isEmpty())
        return nameWithoutFile_.isEmpty() ? QStringLiteral("Untitled") : nameWithoutFile_;
    return QFileInfo(file_).fileName();
}

QString DocumentState::title() const
{
    QString shown = isModified() ? QStringLiteral("\u2022 ") + displayName() : displayName();
    if (readOnly_)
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
