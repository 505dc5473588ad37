// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/FireAndForget.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

class QEventLoop;
class QSessionManager;

namespace platform {
class Page;
}

namespace Orvel_2_5 {

class DocumentSaver;
class DocumentState;

// Keeps unsaved text from going without a word: while its page is the one shown and the
// document holds unsaved changes, closing the window (the window manager's close, Ctrl+Q) and
// the end of the desktop session, when the session allows it, first ask Save, Don't Save or
// Cancel. Save goes through the page's own save and lets go only once the text is written.
class CloseQuestion : public QObject {
    Q_OBJECT
public:
    // Watches the window of page; page, state and saver must outlive this object.
    CloseQuestion(platform::Page* page, DocumentState* state, DocumentSaver* saver);

    // Completes with true when the document may go: nothing changed, or the user saved (and the
    // write succeeded) or chose Don't Save. False when the user cancelled or the save failed.
    QCoro::Task<bool> askAsync();

Q_SIGNALS:
    // The user chose Don't Save: the changes go.
    void discarded();

protected:
    // Holds back the window's close while the question is open or answered with Cancel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isShownPage() const;
    platform::FireAndForget closeOnceAnswered(QPointer<QWidget> window);
    platform::FireAndForget answerForSession(bool* mayEnd, QEventLoop* loop);
    void sessionEnding(QSessionManager& manager);

    QPointer<platform::Page> page_;
    QPointer<DocumentState> state_;
    QPointer<DocumentSaver> saver_;
    bool asking_ = false;
    bool closing_ = false;
};

} // namespace Orvel_2_5
