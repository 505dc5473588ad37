#include "SaveProposal.h"

#include "FileSavePicker.h"

#include <QFileInfo>

namespace Orvel_2_5 {

SaveProposal::SaveProposal()
    : m_name(QStringLiteral("Orvel Text"))
{
}

SaveProposal SaveProposal::besideImportedFile(const QString& sourcePath)
{
    const QFileInfo source(sourcePath);
    SaveProposal proposal;
    proposal.m_name = source.completeBaseName();
    if (proposal.m_name.isEmpty())
        proposal.m_name = QStringLiteral("Orvel Text");
    proposal.m_folder = source.absolutePath();
    proposal.m_source = source.absoluteFilePath();
    return proposal;
}

void SaveProposal::applyTo(platform::FileSavePicker& picker, const QString& firstExtension) const
{
    // The dialog adds the chosen type's extension only to a name that has none: a name with a dot
    // of its own ("report.v2") is given the first type's extension now.
    picker.SuggestedFileName(m_name.contains(QLatin1Char('.')) ? m_name + firstExtension : m_name);
    if (!m_folder.isEmpty())
        picker.SuggestedFolder(m_folder);
}

} // namespace Orvel_2_5
