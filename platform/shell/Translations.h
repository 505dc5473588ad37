// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The translations a run speaks: the program's own catalogue (compiled into the resources, under
// :/i18n) and Qt's (its dialogs, its standard buttons), for the desktop's language.
class Translations {
public:
    // Installs, for the first of `languages` (best first, as QLocale::uiLanguages gives them) that
    // the catalogue `<catalogue>_<language>.qm` has, that translation and Qt's for the same language,
    // replacing any installed before. English, or no language the program has, installs nothing
    // and returns an empty string; otherwise returns the language chosen ("de", "pt_BR").
    static QString install(const QString& catalogue, const QStringList& languages);

    // Installs the translation file at `path` alone in place of any installed before (a
    // pseudo-translation, a catalogue being checked); false when it cannot be read.
    static bool installFile(const QString& path);

    // Removes every translation this class installed: the texts are the program's English again.
    static void uninstall();

    // The folder the program's own catalogues are read from.
    static QString folder();
};

} // namespace platform
