// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/DocxEngine.h"

#include "import/DocxModuleEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <mutex>

namespace Orvel_2_5::textimport {

QString DocxEngine::modulePath()
{
    const QString named = qEnvironmentVariable("ORVEL_DOCX_MODULE");
    if (!named.isEmpty())
        return named;
    const QString fileName = QString::fromLatin1(docxModuleFileName);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(programFolder.filePath(QStringLiteral("../lib/orvel/") + fileName));
    if (QFileInfo::exists(installed))
        return installed;
    return programFolder.filePath(fileName);
}

const DocxEngine* DocxEngine::open(QString* error)
{
    static std::mutex guard;
    static const DocxEngine* engine = nullptr;
    const std::lock_guard lock(guard);
    if (engine)
        return engine;

    const QString path = modulePath();
    const auto fail = [&](const QString& why) -> const DocxEngine* {
        if (error)
            *error = QCoreApplication::translate("DocxEngine", "the Word engine's module '%1' cannot be loaded: %2").arg(path, why);
        return nullptr;
    };
    if (!QFileInfo::exists(path))
        return fail(QCoreApplication::translate("DocxEngine", "it is not installed"));
    // Never closed: the engine stays for the life of the process once it is needed.
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return fail(QString::fromLocal8Bit(::dlerror()));
    const auto* entry = static_cast<const DocxModuleEntry*>(::dlsym(module, docxModuleSymbol));
    if (!entry) {
        ::dlclose(module);
        return fail(QCoreApplication::translate("DocxEngine", "it is not the Word engine's module"));
    }
    if (entry->layout != docxModuleLayout) {
        ::dlclose(module);
        return fail(QCoreApplication::translate("DocxEngine", "it belongs to another build of the program"));
    }
    engine = new DocxEngine(entry);
    return engine;
}

orvel::docx::Result DocxEngine::extractText(const std::uint8_t* data, std::size_t size, orvel::docx::TextForm form) const
{
    return entry_->extractText(data, size, form);
}

orvel::docx::FormattedResult DocxEngine::extractFormattedText(const std::uint8_t* data, std::size_t size) const
{
    return entry_->extractFormattedText(data, size);
}

std::u16string DocxEngine::cleanUnicode(std::u16string_view input) const
{
    return entry_->cleanUnicode(input);
}

} // namespace Orvel_2_5::textimport
