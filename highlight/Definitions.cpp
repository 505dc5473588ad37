// SPDX-License-Identifier: GPL-3.0-or-later
#include "highlight/Highlight.h"
#include "highlight/GrammarBuilder.h"
#include "highlight/LanguageFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

namespace highlight {

Q_DECLARE_LOGGING_CATEGORY(lcHighlight)

namespace {

struct Indexed {
    QString path;
    bool hidden = false;
    std::vector<std::pair<QString, QRegularExpression>> globs;
};

// Interpreters whose name is not the id of their language.
const std::map<QString, QString>& interpreterLanguages()
{
    static const std::map<QString, QString> table {
        { QStringLiteral("python"), QStringLiteral("python3") },
        { QStringLiteral("python2"), QStringLiteral("python") },
        { QStringLiteral("python3"), QStringLiteral("python3") },
        { QStringLiteral("pypy"), QStringLiteral("python3") },
        { QStringLiteral("pypy3"), QStringLiteral("python3") },
        { QStringLiteral("sh"), QStringLiteral("sh") },
        { QStringLiteral("bash"), QStringLiteral("sh") },
        { QStringLiteral("dash"), QStringLiteral("sh") },
        { QStringLiteral("ash"), QStringLiteral("sh") },
        { QStringLiteral("ksh"), QStringLiteral("sh") },
        { QStringLiteral("mksh"), QStringLiteral("sh") },
        { QStringLiteral("zsh"), QStringLiteral("sh") },
        { QStringLiteral("node"), QStringLiteral("js") },
        { QStringLiteral("nodejs"), QStringLiteral("js") },
        { QStringLiteral("gjs"), QStringLiteral("js") },
        { QStringLiteral("tclsh"), QStringLiteral("tcl") },
        { QStringLiteral("wish"), QStringLiteral("tcl") },
        { QStringLiteral("gawk"), QStringLiteral("awk") },
        { QStringLiteral("mawk"), QStringLiteral("awk") },
        { QStringLiteral("nawk"), QStringLiteral("awk") },
        { QStringLiteral("make"), QStringLiteral("makefile") },
        { QStringLiteral("Rscript"), QStringLiteral("r") },
        { QStringLiteral("pwsh"), QStringLiteral("powershell") },
    };
    return table;
}

} // namespace

struct Definitions::Private {
    QStringList folders;
    bool indexed = false;
    QHash<QString, Indexed> index;
    QStringList order; // ids in the order their files were found
    QHash<QString, std::shared_ptr<LanguageFile>> files;
    QHash<QString, std::shared_ptr<const Language>> languages;
    QHash<QString, QString> refused;
    QString lastError;

    void buildIndex()
    {
        if (indexed)
            return;
        indexed = true;
        for (const QString& folder : std::as_const(folders)) {
            const QFileInfoList entries
                = QDir(folder).entryInfoList({ QStringLiteral("*.lang") }, QDir::Files | QDir::Readable, QDir::Name);
            for (const QFileInfo& entry : entries) {
                QString error;
                const std::optional<LanguageFile> header = LanguageFile::read(entry.filePath(), &error, true);
                if (!header || index.contains(header->id))
                    continue;
                Indexed indexedFile;
                indexedFile.path = entry.filePath();
                indexedFile.hidden = header->hidden;
                for (const QString& glob : header->globs) {
                    indexedFile.globs.emplace_back(glob,
                        QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob.trimmed())));
                }
                index.insert(header->id, std::move(indexedFile));
                order.append(header->id);
            }
        }
    }

    const LanguageFile* file(const QString& id, QString* error)
    {
        if (const auto known = files.constFind(id); known != files.constEnd())
            return known->get();
        buildIndex();
        const auto found = index.constFind(id);
        if (found == index.constEnd()) {
            *error = QStringLiteral("no definition of the language %1 in %2").arg(id, folders.join(QLatin1String(", ")));
            return nullptr;
        }
        std::optional<LanguageFile> read = LanguageFile::read(found->path, error);
        if (!read)
            return nullptr;
        if (read->id != id) {
            *error = QStringLiteral("%1 changed its language since it was first read").arg(found->path);
            return nullptr;
        }
        auto stored = std::make_shared<LanguageFile>(std::move(*read));
        files.insert(id, stored);
        return stored.get();
    }
};

Definitions::Definitions(QStringList folders) : d_(std::make_unique<Private>())
{
    d_->folders = folders.isEmpty() ? systemFolders() : std::move(folders);
}

Definitions::~Definitions() = default;

QStringList Definitions::systemFolders()
{
    QStringList folders = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
        QStringLiteral("gtksourceview-5/language-specs"), QStandardPaths::LocateDirectory);
    const QString packaged = QStringLiteral("/usr/share/gtksourceview-5/language-specs");
    if (!folders.contains(packaged))
        folders.append(packaged);
    return folders;
}

std::shared_ptr<const Language> Definitions::language(const QString& id)
{
    if (const auto known = d_->languages.constFind(id); known != d_->languages.constEnd())
        return *known;
    if (const auto refused = d_->refused.constFind(id); refused != d_->refused.constEnd()) {
        d_->lastError = *refused;
        return nullptr;
    }
    GrammarBuilder builder([this](const QString& language, QString* error) { return d_->file(language, error); });
    QString error;
    std::unique_ptr<Grammar> grammar = builder.build(id, &error);
    if (!grammar) {
        qCWarning(lcHighlight, "The language %s is shown without colour: %s", qUtf8Printable(id), qUtf8Printable(error));
        d_->refused.insert(id, error);
        d_->lastError = error;
        return nullptr;
    }
    auto language = std::make_shared<const Language>(std::move(grammar));
    d_->languages.insert(id, language);
    return language;
}

QString Definitions::languageForFile(const QString& fileName, QStringView firstLine)
{
    d_->buildIndex();
    const QString name = QFileInfo(fileName).fileName();
    QString best;
    int bestRank = -1;
    if (!name.isEmpty()) {
        for (const QString& id : std::as_const(d_->order)) {
            const Indexed& entry = d_->index[id];
            for (const auto& [glob, regex] : entry.globs) {
                if (!regex.match(name).hasMatch())
                    continue;
                // A name written out beats a pattern; a longer pattern beats a shorter one. Between
                // equals, a language whose id extends the other's is its newer version ("python3").
                const int rank = (glob.contains(QLatin1Char('*')) || glob.contains(QLatin1Char('?')) ? 0 : 10000)
                    + int(glob.size()) * 2 + (entry.hidden ? 0 : 1);
                if (rank > bestRank || (rank == bestRank && id.startsWith(best))) {
                    bestRank = rank;
                    best = id;
                }
            }
        }
    }
    if (!best.isEmpty())
        return best;

    const QStringView line = firstLine.trimmed();
    QString guess;
    if (line.startsWith(QLatin1String("#!"))) {
        const QStringList words = line.mid(2).toString().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        qsizetype word = 0;
        QString program = words.isEmpty() ? QString() : QFileInfo(words.first()).fileName();
        if (program == QLatin1String("env")) {
            program.clear();
            for (word = 1; word < words.size(); ++word) {
                if (!words[word].startsWith(QLatin1Char('-')) && !words[word].contains(QLatin1Char('='))) {
                    program = QFileInfo(words[word]).fileName();
                    break;
                }
            }
        }
        const auto known = interpreterLanguages().find(program);
        if (known != interpreterLanguages().end()) {
            guess = known->second;
        } else {
            // "python3.11", "perl5.36": the version says nothing about the language.
            static const QRegularExpression versioned(QStringLiteral("^(.*?[^0-9.])[0-9.]+$"));
            const QRegularExpressionMatch match = versioned.match(program);
            const QString bare = match.hasMatch() ? match.captured(1) : program;
            const auto bareKnown = interpreterLanguages().find(bare);
            guess = bareKnown != interpreterLanguages().end() ? bareKnown->second : bare;
        }
    } else if (line.startsWith(QLatin1String("<?php"))) {
        guess = QStringLiteral("php");
    } else if (line.startsWith(QLatin1String("<!DOCTYPE html"), Qt::CaseInsensitive)
        || line.startsWith(QLatin1String("<html"), Qt::CaseInsensitive)) {
        guess = QStringLiteral("html");
    } else if (line.startsWith(QLatin1String("<?xml"))) {
        guess = QStringLiteral("xml");
    }
    return d_->index.contains(guess) ? guess : QString();
}

QString Definitions::lastError() const
{
    return d_->lastError;
}

} // namespace highlight
