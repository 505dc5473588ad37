// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors/FireAndForget.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

class QEventLoop;
class QSessionManager;

namespace platform {
class Window;
}

namespace Orvel_2_5 {

// Keeps unsaved text from going without a word when the window closes (the window manager's
// close, Ctrl+Q, the last tab closed) or the desktop session ends, when the session allows it:
// one document with unsaved changes gets its own Save, Don't Save or Cancel; several get one
// question listing them (UnsavedDocumentsDialog). If any save fails, or the user cancels, the
// window stays with every tab as it was (the documents saved by then stay saved).
class WindowCloseQuestion : public QObject {
    Q_OBJECT
public:
    // Makes sure window has its question (one per window, created on the first call).
    static void watch(platform::Window* window);

    // Completes with true when every document of the window may go: none has unsaved changes, or
    // the user saved them (every write succeeded) or chose not to. False otherwise.
    QCoro::Task<bool> askAsync();

protected:
    // Holds back the window's close while the question is open or answered with Cancel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowCloseQuestion(platform::Window* window);
    platform::FireAndForget closeOnceAnswered();
    platform::FireAndForget answerForSession(bool* mayEnd, QEventLoop* loop);
    void sessionEnding(QSessionManager& manager);

    QPointer<platform::Window> window_;
    bool asking_ = false;
    bool closing_ = false;
    bool closeAgain_ = false;
};

} // namespace Orvel_2_5
