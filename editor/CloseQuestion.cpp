// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CloseQuestion.h"

#include "editor/DocumentSaver.h"
#include "editor/DocumentState.h"

#include "platform/controls/ContentDialog.h"
#include "platform/errors/Pause.h"
#include "platform/shell/Page.h"

#include <QCoreApplication>

#include <chrono>

namespace Orvel_2_5 {

// Decides whether a document may go, as a coroutine that waits out a running save, then asks if
// changes remain. asking_ stays set across each wait, so a second call meanwhile gets false.
CloseQuestion::CloseQuestion(platform::Page* page, DocumentState* state, DocumentSaver* saver)
    : QObject(page)
    , state_(state)
    , saver_(saver)
{
}

QCoro::Task<bool> CloseQuestion::askAsync()
{
    // The object can be destroyed while the coroutine is suspended, so self is tested after each
    // wait before a member is touched.
    const QPointer<CloseQuestion> self(this);
    if (asking_)
        co_return false;
    // A save still taking or writing the text decides whether anything is left unsaved: the
    // document goes once it is written, and the question comes only when it was not.
    if (saver_ && saver_->isSaving()) {
        asking_ = true;
        // Polls every 20 ms, and stops as well when the saver is gone.
        while (self && saver_ && saver_->isSaving())
            co_await platform::Pause(std::chrono::milliseconds(20));
        if (!self)
            co_return false;
        // Nothing suspends between here and the next asking_ = true, so no other call slips in.
        asking_ = false;
    }
    if (!state_ || !state_->isModified())
        co_return true;
    asking_ = true;

    platform::ContentDialog dialog;
    dialog.Title(QCoreApplication::translate("CloseQuestion", "Save the changes to %1?").arg(state_->displayName()));
    dialog.Content(QCoreApplication::translate("CloseQuestion", "If you don't save, your changes will be lost."));
    dialog.PrimaryButtonText(QCoreApplication::translate("CloseQuestion", "Save"));
    dialog.SecondaryButtonText(QCoreApplication::translate("CloseQuestion", "Don't Save"));
    dialog.CloseButtonText(QCoreApplication::translate("CloseQuestion", "Cancel"));
    const platform::ContentDialogResult result = co_await dialog.ShowAsync();
    if (!self)
        co_return false;

    // Stays false for Cancel, and for Save when the saver is gone.
    bool mayGo = false;
    if (result == platform::ContentDialogResult::Secondary) {
        mayGo = true;
        Q_EMIT discarded();
    } else if (result == platform::ContentDialogResult::Primary && saver_) {
        const bool written = co_await saver_->save();
        if (!self)
            co_return false;
        // A failed write keeps the document.
        mayGo = written;
    }
    asking_ = false;
    co_return mayGo;
}

} // namespace Orvel_2_5
