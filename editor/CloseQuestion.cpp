// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CloseQuestion.h"

#include "editor/DocumentSaver.h"
#include "editor/DocumentState.h"

#include "platform/controls/ContentDialog.h"
#include "platform/shell/Frame.h"
#include "platform/shell/Page.h"
#include "platform/shell/Window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QSessionManager>

namespace Orvel_2_5 {

CloseQuestion::CloseQuestion(platform::Page* page, DocumentState* state, DocumentSaver* saver)
    : QObject(page)
    , page_(page)
    , state_(state)
    , saver_(saver)
{
    if (platform::Window* window = platform::Window::Current())
        window->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &CloseQuestion::sessionEnding, Qt::DirectConnection);
}

bool CloseQuestion::isShownPage() const
{
    return page_ && page_->Frame() && page_->Frame()->Content() == page_;
}

QCoro::Task<bool> CloseQuestion::askAsync()
{
    const QPointer<CloseQuestion> self(this);
    if (!state_ || !state_->isModified())
        co_return true;
    if (asking_)
        co_return false;
    asking_ = true;

    platform::ContentDialog dialog;
    dialog.Title(QStringLiteral("Save the changes to %1?").arg(state_->displayName()));
    dialog.Content(QStringLiteral("If you don't save, your changes will be lost."));
    dialog.PrimaryButtonText(QStringLiteral("Save"));
    dialog.SecondaryButtonText(QStringLiteral("Don't Save"));
    dialog.CloseButtonText(QStringLiteral("Cancel"));
    const platform::ContentDialogResult result = co_await dialog.ShowAsync();
    if (!self)
        co_return false;

    bool mayGo = false;
    if (result == platform::ContentDialogResult::Secondary) {
        mayGo = true;
        Q_EMIT discarded();
    } else if (result == platform::ContentDialogResult::Primary && saver_) {
        const bool written = co_await saver_->save();
        if (!self)
            co_return false;
        mayGo = written;
    }
    asking_ = false;
    co_return mayGo;
}

bool CloseQuestion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || closing_ || !isShownPage())
        return false;
    if (!asking_ && (!state_ || !state_->isModified()))
        return false;
    event->ignore();
    if (!asking_)
        closeOnceAnswered(qobject_cast<QWidget*>(watched));
    return true;
}

platform::FireAndForget CloseQuestion::closeOnceAnswered(QPointer<QWidget> window)
{
    const QPointer<CloseQuestion> self(this);
    const bool mayClose = co_await askAsync();
    if (!self || !mayClose || !window)
        co_return;
    closing_ = true;
    window->close();
    if (self)
        closing_ = false;
}

platform::FireAndForget CloseQuestion::answerForSession(bool* mayEnd, QEventLoop* loop)
{
    *mayEnd = co_await askAsync();
    loop->quit();
}

void CloseQuestion::sessionEnding(QSessionManager& manager)
{
    if (!isShownPage() || !state_ || !state_->isModified() || asking_)
        return;
    // A session that does not let us ask ends as it would without us.
    if (!manager.allowsInteraction())
        return;
    bool mayEnd = false;
    QEventLoop loop;
    // The session manager waits for the answer before it goes on.
    answerForSession(&mayEnd, &loop);
    if (asking_)
        loop.exec();
    manager.release();
    if (!mayEnd)
        manager.cancel();
}

} // namespace Orvel_2_5
