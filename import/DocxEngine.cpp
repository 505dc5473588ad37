// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/DocxEngine.h"

#include "import/DocxModuleEntry.h"
#include "platform/io/ProgramModule.h"

#include <QCoreApplication>

#include <mutex>

namespace Orvel_2_5::textimport {

QString DocxEngine::modulePath()
{
    return platform::programModulePath("ORVEL_DOCX_MODULE", docxModuleFileName);
}

const DocxEngine* DocxEngine::open(QString* error)
{
    static std::mutex guard;
    static const DocxEngine* engine = nullptr;
    // The lock is held through the whole open, so threads making the first call together wait for
    // one attempt instead of each opening the module.
    const std::lock_guard lock(guard);
    if (engine)
        return engine;

    const QString path = modulePath();
    platform::ModuleFailure failure {};
    QString why;
    const auto* entry = platform::openProgramModule<DocxModuleEntry>(path, docxModuleSymbol, docxModuleLayout, failure, why);
    // The three known failures get a translated reason here; for any other, the text
    // openProgramModule left in why is used.
    if (!entry) {
        if (failure == platform::ModuleFailure::Missing)
            why = QCoreApplication::translate("DocxEngine", "it is not installed");
        else if (failure == platform::ModuleFailure::NotOurs)
            why = QCoreApplication::translate("DocxEngine", "it is not the Word engine's module");
        else if (failure == platform::ModuleFailure::OtherBuild)
            why = QCoreApplication::translate("DocxEngine", "it belongs to another build of the program");
        if (error)
            *error = QCoreApplication::translate("DocxEngine", "the Word engine's module '%1' cannot be loaded: %2").arg(path, why);
        return nullptr;
    }
    // The pointer is stored only on success, which is what lets a later call retry. The object is
    // never deleted, so callers may keep the pointer without owning it.
    engine = new DocxEngine(entry);
    return engine;
}

// entry_ needs no null check here or in the calls below: the constructor is private, and open()
// reaches it only with a table that was found.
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
