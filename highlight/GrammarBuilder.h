// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "highlight/Grammar.h"
#include "highlight/LanguageFile.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

namespace highlight {

// Compiles one language from its definition file and the files it refers to: resolves references
// (with the replacements of every file read), flattens include-only contexts into their users,
// expands the regexes and resolves styles to their chains of names.
class GrammarBuilder {
public:
    // Finds the definition file of a language by id; null with the reason in error when there is none.
    using Loader = std::function<const LanguageFile*(const QString& id, QString* error)>;

    explicit GrammarBuilder(Loader loader) : loader_(std::move(loader)) { }

    // The compiled language id, or null with the reason in error.
    std::unique_ptr<Grammar> build(const QString& id, QString* error);

private:
    struct Failure {
        QString message;
    };

    const LanguageFile& file(const QString& language);
    const RawContext& rawContext(const QString& id);
    QString replaced(const QString& id) const;
    int compileContext(const QString& id, bool original);
    void joinChildren();
    void flatten(const std::vector<RawInclude>& includes, bool ignoreStyle, std::vector<Child>& out, int depth);
    QString expand(const QString& text, const LanguageFile& language, int depth);
    QRegularExpression regex(const QString& pattern, bool caseSensitive, bool extended, const QString& where);
    int styleIndex(const QString& id);
    unsigned classBits(const QStringList& names);

    Loader loader_;
    std::unique_ptr<Grammar> grammar_;
    QHash<QString, const LanguageFile*> files_;
    QHash<QString, QString> replacements_;
    QHash<QString, int> compiled_;
    QHash<QString, int> styles_;
};

} // namespace highlight
