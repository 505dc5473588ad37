// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/SourceLanguages.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent>

namespace Orvel_2_5 {

namespace {

// Decides which language colours a document and hands out its compiled form. One process-wide set
// of definitions and the colours switch sit behind a single mutex. Lookups, the pool tasks that
// forFile starts and changes of the switch take turns on it, so idFor can block while such a task
// holds the lock.
struct Shared {
    QMutex lock;
    highlight::Definitions definitions;
    bool shown = true;
};

Shared& shared()
{
    // Built on the first call; C++ guarantees that threads racing to that call still get one
    // instance.
    static Shared instance;
    return instance;
}

// File types the editor opens or saves whose language no definition claims by name.
QString ownType(const QString& suffix)
{
    if (suffix == QLatin1String("vbs"))
        return QStringLiteral("vbnet");
    return {};
}

QString lookUp(highlight::Definitions& definitions, const QString& fileName, QStringView firstLine)
{
    if (fileName.isEmpty())
        return {};
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Comes before the first line is considered, so "notes.TXT" stays plain even if it opens with
    // "#!".
    if (suffix == QLatin1String("txt"))
        return {};
    const QString own = ownType(suffix);
    if (!own.isEmpty())
        return own;
    return definitions.languageForFile(fileName, firstLine);
}

} // namespace

QString SourceLanguages::idFor(const QString& fileName, QStringView firstLine)
{
    Shared& state = shared();
    QMutexLocker locked(&state.lock);
    return lookUp(state.definitions, fileName, firstLine);
}

QFuture<std::shared_ptr<const highlight::Language>> SourceLanguages::forFile(const QString& fileName, const QString& firstLine)
{
    // The strings are captured by value because the task may run after the caller's are gone.
    return QtConcurrent::run([fileName, firstLine]() -> std::shared_ptr<const highlight::Language> {
        Shared& state = shared();
        QMutexLocker locked(&state.lock);
        // Read when the task runs, not when forFile is called.
        if (!state.shown)
            return nullptr;
        const QString id = lookUp(state.definitions, fileName, firstLine);
        return id.isEmpty() ? nullptr : state.definitions.language(id);
    });
}

void SourceLanguages::setColoursShown(bool shown)
{
    Shared& state = shared();
    QMutexLocker locked(&state.lock);
    state.shown = shown;
}

} // namespace Orvel_2_5
