#include "SaveProposal.h"

#include "FileSavePicker.h"

#include <QFileInfo>

namespace Orvel_2_5 {

SaveProposal::SaveProposal()
    : name_(QStringLiteral("Orvel Text"))
{
}

SaveProposal SaveProposal::besideImportedFile(const QString& sourcePath)
{
    const QFileInfo source(sourcePath);
    SaveProposal proposal;
    proposal.name_ = source.completeBaseName();
    if (proposal.name_.isEmpty())
        proposal.name_ = QStringLiteral("Orvel Text");
    proposal.folder_ = source.absolutePath();
    proposal.source_ = source.absoluteFilePath();
    return proposal;
}

void SaveProposal::applyTo(platform::FileSavePicker& picker, const QString& firstExtension) const
{
    // The dialog adds the chosen type's extension only to a name that has none: a name with a dot
    // of its own ("report.v2") is given the first type's extension now.
    picker.SuggestedFileName(name_.contains(QLatin1Char('.')) ? name_ + firstExtension : name_);
    if (!folder_.isEmpty())
        picker.SuggestedFolder(folder_);
}

} // namespace Orvel_2_5
