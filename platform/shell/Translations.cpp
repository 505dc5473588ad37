// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace platform {

namespace {

// Owned here rather than by the application: a test installs and removes them many times.
std::vector<std::unique_ptr<QTranslator>>& installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

bool add(const QString& file)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed().push_back(std::move(translator));
    return true;
}

// "pt-BR" as the catalogues spell it, then the language alone: "pt_BR", "pt".
QStringList candidatesOf(const QString& language)
{
    QString name = language;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names { name };
    // A script or region after the language: try the language alone too (de_AT falls back to de).
    if (const qsizetype cut = name.indexOf(QLatin1Char('_')); cut > 0)
        names.append(name.left(cut));
    return names;
}

} // namespace

QString Translations::folder()
{
    return QStringLiteral(":/i18n");
}

QString Translations::install(const QString& catalogue, const QStringList& languages)
{
    uninstall();
    for (const QString& language : languages) {
        // The source texts are English: a desktop that prefers English before any language the
        // program has gets them as they are, and so does the "C" locale.
        if (language.startsWith(QLatin1String("en")) || language == QLatin1String("C"))
            return {};
        for (const QString& name : candidatesOf(language)) {
            const QString own = folder() + QLatin1Char('/') + catalogue + QLatin1Char('_') + name + QStringLiteral(".qm");
            if (!QFileInfo::exists(own))
                continue;
            // Qt's first, so that the program's own words win where both translate a text.
            add(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + name + QStringLiteral(".qm"));
            add(own);
            return name;
        }
    }
    return {};
}

bool Translations::installFile(const QString& path)
{
    uninstall();
    return add(path);
}

void Translations::uninstall()
{
    for (const auto& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
}

} // namespace platform
