// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>

namespace Orvel_2_5 {

// The one question before several documents with unsaved changes go together (the window closed,
// the program quit, the desktop session ending): the documents listed, each with a check box
// (all checked at first), and Save selected, Close without saving, Cancel. The dialog is named
// "UnsavedDocumentsDialog", its boxes "UnsavedDocument", its buttons "PrimaryButton",
// "SecondaryButton" and "CloseButton", as the other questions' are.
class UnsavedDocumentsDialog {
public:
    enum class Choice { Cancel, SaveSelected, CloseWithoutSaving };

    struct Answer {
        Choice choice = Choice::Cancel;
        // For SaveSelected: the indexes of the documents checked, in the order listed.
        QList<int> selected;
    };

    // One document in the list: the name shown and, when it has a file, where that is.
    struct Entry {
        QString name;
        QString path;
    };

    // Shows the question over the window without blocking the event loop; closing the dialog
    // without a button (Escape, the window manager) is Cancel.
    static QCoro::Task<Answer> askAsync(QList<Entry> documents);
};

} // namespace Orvel_2_5
