// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace platform {
class Page;
}

namespace Orvel_2_5 {

class DocumentSaver;
class DocumentState;

// The question before one document with unsaved changes goes (its tab closed, the window closed
// over it alone): Save, Don't Save or Cancel. Save goes through the page's own save and lets go
// only once the text is written. The window's close over several documents asks once for all of
// them (WindowCloseQuestion).
class CloseQuestion : public QObject {
    Q_OBJECT
public:
    // The question for page's document; page, state and saver must outlive this object.
    CloseQuestion(platform::Page* page, DocumentState* state, DocumentSaver* saver);

    // Completes with true when the document may go: nothing changed, or the user saved (and the
    // write succeeded) or chose Don't Save. False when the user cancelled, the save failed, or
    // the question is already open.
    QCoro::Task<bool> askAsync();
    // True while the question is open or its save is writing.
    bool isAsking() const { return asking_; }

Q_SIGNALS:
    // The user chose Don't Save: the changes go.
    void discarded();

private:
    QPointer<DocumentState> state_;
    QPointer<DocumentSaver> saver_;
    bool asking_ = false;
};

} // namespace Orvel_2_5
