// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentState.h"

#include "platform/text/RawText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <unistd.h>

namespace Orvel_2_5 {

DocumentState::DocumentState(QTextDocument* document, QObject* parent)
    : QObject(parent)
    , document_(document)
{
    connect(document, &QTextDocument::modificationChanged, this, &DocumentState::modificationChanged);
    rememberCleanText();
}

void DocumentState::rememberCleanText()
{
    if (!document_)
        return;
    // Hashing a text this long at each save or load would be felt; past it, a change of
    // formatting marks the document as changed like any other.
    constexpr int longestHashed = 32 << 20;
    if (document_->characterCount() > longestHashed) {
        cleanLength_ = -1;
        return;
    }
    cleanLength_ = document_->characterCount();
    cleanHash_ = savedHash_ ? *savedHash_ : platform::RawText::hashOf(*document_);
    cleanRevision_ = document_->revision();
    cleanLineEnd_ = lineEnd_;
    cleanEncoding_ = encoding_;
}

void DocumentState::modificationChanged(bool modified)
{
    // A document whose undo is off, as while it loads, takes every change for a modification.
    if (restoring_ || loading_)
        return;
    if (!modified) {
        rememberCleanText();
    } else if (document_ && document_->revision() != cleanRevision_ && lineEnd_ == cleanLineEnd_ && encoding_ == cleanEncoding_
               && cleanLength_ == document_->characterCount() && platform::RawText::hashOf(*document_) == cleanHash_) {
        // An edit, not a mark set by hand (which stays), that left the same characters to be
        // written the same way: only their formatting changed, which no file of this editor keeps.
        restoring_ = true;
        document_->setModified(false);
        restoring_ = false;
        return;
    }
    Q_EMIT titleChanged(title());
}

bool DocumentState::holdsFormatting() const
{
    if (!document_)
        return false;
    const auto formatted = [](const QTextCharFormat& format) {
        return format.fontWeight() > QFont::Normal || format.fontItalic() || format.fontUnderline() || format.fontStrikeOut();
    };
    // The document keeps each format once; most texts never had one of these, and need no reading.
    const QList<QTextFormat> formats = document_->allFormats();
    if (std::none_of(formats.begin(), formats.end(), [&](const QTextFormat& f) { return f.isCharFormat() && formatted(f.toCharFormat()); }))
        return false;
    for (QTextBlock block = document_->firstBlock(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (formatted(it.fragment().charFormat()))
                return true;
        }
    }
    return false;
}

bool DocumentState::isModified() const
{
    return !loading_ && document_ && document_->isModified();
}

void DocumentState::setLoading(bool loading)
{
    if (loading == loading_)
        return;
    loading_ = loading;
    if (!loading_)
        rememberCleanText();
    Q_EMIT titleChanged(title());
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

void DocumentState::markSaved(const QString& path, std::optional<std::uint64_t> textHash)
{
    setFile(path, lineEnd_);
    savedHash_ = textHash;
    // Emits modificationChanged, and with it the new title, when the mark goes.
    if (document_ && document_->isModified())
        document_->setModified(false);
    else
        rememberCleanText();
    savedHash_.reset();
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
        return QCoreApplication::translate("DocumentState", "%1 (imported)").arg(QFileInfo(importedFrom_).fileName());
    if (!nameWithoutFile_.isEmpty())
        return nameWithoutFile_;
    return QCoreApplication::translate("DocumentState", "Untitled");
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
