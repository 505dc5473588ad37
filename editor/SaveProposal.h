#pragma once

#include <QString>

namespace platform {
class FileSavePicker;
}

namespace Orvel_2_5 {

// What the save dialog proposes for a document: a name without extension, so that the type
// chosen in the dialog gives it one, and the folder the dialog opens in.
class SaveProposal {
public:
    // A new document: "Orvel Text" in the documents folder.
    SaveProposal();
    // A document imported from sourcePath (a Word file): its name without the Word extension, in
    // its folder. The chosen type's extension always follows, so the proposal never names the
    // Word file itself.
    static SaveProposal besideImportedFile(const QString& sourcePath);

    // The proposed name, without extension.
    const QString& name() const { return name_; }
    // The folder the dialog opens in; empty for the documents folder.
    const QString& folder() const { return folder_; }
    // The file the text came from and must never be saved over; empty when there is none.
    const QString& source() const { return source_; }

    // Puts the proposal into picker, whose first file type is extension (".py").
    void applyTo(platform::FileSavePicker& picker, const QString& firstExtension) const;

private:
    QString name_;
    QString folder_;
    QString source_;
};

} // namespace Orvel_2_5
