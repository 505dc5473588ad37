// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Orvel_2_5 {

// The file the save dialog proposes for a text imported from another file (a Word document),
// which is not the text's own file: the same folder and name, with the extension of a type the
// text can be saved as, so that the proposal never names the file the text came from.
class SaveProposal {
public:
    // The proposal beside sourcePath.
    explicit SaveProposal(const QString& sourcePath);

    // The proposed file, absolute: the source's folder and its name without its extension. A
    // name that still holds a dot ("notes.v2") is given firstExtension (".py"), since the dialog
    // adds the chosen type's extension only to a name that has none.
    QString file(const QString& firstExtension) const;
    // Whether path is the file the text came from, which must never be written over.
    bool isSource(const QString& path) const;

private:
    QString source_;
};

} // namespace Orvel_2_5
