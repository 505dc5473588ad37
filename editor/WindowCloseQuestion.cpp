// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/WindowCloseQuestion.h"

#include "editor/DocumentState.h"
#include "editor/OpenDocuments.h"
#include "editor/TypePage.h"
#include "editor/UnsavedDocumentsDialog.h"

#include "platform/errors/Pause.h"
#include "platform/shell/Window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QApplication>
#include <QSessionManager>

#include <algorithm>
#include <chrono>

#include <utility>

namespace Orvel_2_5 {

void WindowCloseQuestion::watch(platform::Window* window)
{
    if (!window || window->findChild<WindowCloseQuestion*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new WindowCloseQuestion(window);
}

WindowCloseQuestion::WindowCloseQuestion(platform::Window* window)
    : QObject(window)
    , window_(window)
{
    window->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &WindowCloseQuestion::sessionEnding, Qt::DirectConnection);
}

QCoro::Task<bool> WindowCloseQuestion::askAsync()
{
    const QPointer<WindowCloseQuestion> self(this);
    // Saves still taking or writing their text decide which documents are left unsaved.
    const auto saving = [&] {
        const QList<TypePage*> all = OpenDocuments::editors(window_);
        return std::any_of(all.begin(), all.end(), [](const TypePage* page) { return page->isSaving(); });
    };
    if (!asking_ && saving()) {
        asking_ = true;
        while (self && window_ && saving())
            co_await platform::Pause(std::chrono::milliseconds(20));
        if (!self)
            co_return false;
        asking_ = false;
    }
    QList<QPointer<TypePage>> pages;
    for (TypePage* page : OpenDocuments::modified(window_))
        pages.append(page);
    if (pages.isEmpty())
        co_return true;
    if (asking_)
        co_return false;
    asking_ = true;
    closeAgain_ = false;
    const auto done = [&](bool mayGo) {
        if (self)
            asking_ = false;
        return mayGo;
    };

    if (pages.size() == 1) {
        // The question is about that document: its tab is the one to see while it is asked.
        OpenDocuments::showTabOf(pages.constFirst());
        const bool mayGo = co_await pages.constFirst()->ConfirmLeaveAsync();
        co_return done(mayGo && self);
    }

    QList<UnsavedDocumentsDialog::Entry> entries;
    for (const QPointer<TypePage>& page : std::as_const(pages))
        entries.append({ page->document()->displayName(), page->document()->file() });
    const UnsavedDocumentsDialog::Answer answer = co_await UnsavedDocumentsDialog::askAsync(entries);
    if (!self)
        co_return false;
    switch (answer.choice) {
    case UnsavedDocumentsDialog::Choice::Cancel:
        co_return done(false);
    case UnsavedDocumentsDialog::Choice::CloseWithoutSaving:
        for (const QPointer<TypePage>& page : std::as_const(pages)) {
            if (page)
                page->discardRecovery();
        }
        co_return done(true);
    case UnsavedDocumentsDialog::Choice::SaveSelected:
        break;
    }
    // The documents left unchecked go without being saved.
    for (int index = 0; index < pages.size(); ++index) {
        if (!answer.selected.contains(index) && pages.at(index))
            pages.at(index)->discardRecovery();
    }
    for (int index : answer.selected) {
        const QPointer<TypePage> page = pages.value(index);
        // A tab closed meanwhile took its document with it.
        if (!page)
            continue;
        OpenDocuments::showTabOf(page);
        const bool written = co_await page->saveDocument();
        if (!self)
            co_return false;
        if (!written)
            co_return done(false);
    }
    co_return done(true);
}

bool WindowCloseQuestion::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the window sends its last events while it is destroyed, when window_ may no
    // longer be read as a Window.
    if (event->type() != QEvent::Close || watched != window_ || closing_)
        return false;
    if (!asking_ && OpenDocuments::modified(window_).isEmpty())
        return false;
    event->ignore();
    if (!asking_)
        closeOnceAnswered();
    // The question's answer reaches its coroutine only on the next turn of the event loop; a
    // close that comes in between, once no question shows, is a new close to answer then.
    else if (!QApplication::activeModalWidget())
        closeAgain_ = true;
    return true;
}

platform::FireAndForget WindowCloseQuestion::closeOnceAnswered()
{
    const QPointer<WindowCloseQuestion> self(this);
    bool mayClose = co_await askAsync();
    while (self && !mayClose && std::exchange(closeAgain_, false))
        mayClose = co_await askAsync();
    if (!self || !mayClose || !window_)
        co_return;
    closing_ = true;
    window_->close();
    if (self)
        closing_ = false;
}

platform::FireAndForget WindowCloseQuestion::answerForSession(bool* mayEnd, QEventLoop* loop)
{
    *mayEnd = co_await askAsync();
    loop->quit();
}

void WindowCloseQuestion::sessionEnding(QSessionManager& manager)
{
    if (asking_ || OpenDocuments::modified(window_).isEmpty())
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
