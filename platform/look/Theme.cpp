// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/Theme.h"

#include "platform/look/LookColours.h"
#include "platform/look/LookStyle.h"

#include <QApplication>

#include <cstring>

namespace platform {

QString Theme::chosenStyle(int argc, const char* const* argv)
{
    // As Qt reads its own option: the last one counts, and it goes before the environment.
    QString chosen;
    for (int i = 1; i < argc && argv[i]; ++i) {
        const char* argument = argv[i];
        if (std::strncmp(argument, "--", 2) == 0)
            ++argument;
        if (std::strcmp(argument, "-style") == 0 && i + 1 < argc && argv[i + 1])
            chosen = QString::fromLocal8Bit(argv[++i]);
        else if (std::strncmp(argument, "-style=", 7) == 0)
            chosen = QString::fromLocal8Bit(argument + 7);
    }
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    return chosen;
}

void Theme::apply(QApplication& app, const QString& baseStyle)
{
    QApplication::setStyle(new LookStyle(baseStyle));
    // Read after the style is set: the desktop's palette as the style resolves it.
    app.setPalette(LookColours::readable(QApplication::palette()));
}

void Theme::apply(QApplication& app)
{
    auto* look = qobject_cast<LookStyle*>(QApplication::style());
    apply(app, look ? look->baseStyle()->name() : QString());
}

} // namespace platform
