// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EncodingQuestion.h"

#include "platform/controls/ContentDialog.h"
#include "platform/controls/DialogOwner.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QStringList>

#include <QCoroSignal>

#include <memory>

namespace Orvel_2_5 {

// Asks the user, in dialogs that are awaited and not blocked on, which encoding a text is to be
// saved in. When an encoding cannot hold the text, the first question offers UTF-8 directly or
// leads on to the list, whose answer is passed back unchanged. An empty result means that the user
// gave up at either stage, and the caller then has no encoding to save with. Nothing is written
// here.
QCoro::Task<std::optional<platform::TextEncoding>> EncodingQuestion::askInsteadAsync(platform::UnencodableTextError problem)
{
    platform::ContentDialog dialog;
    dialog.Title(QCoreApplication::translate("EncodingQuestion", "%1 cannot hold this text").arg(problem.encodingName()));
    dialog.Content(QCoreApplication::translate("EncodingQuestion", "%1. Nothing has been written yet.").arg(problem.Message()));
    dialog.PrimaryButtonText(QCoreApplication::translate("EncodingQuestion", "Save as UTF-8"));
    dialog.SecondaryButtonText(QCoreApplication::translate("EncodingQuestion", "Choose Encoding\u2026"));
    dialog.CloseButtonText(QCoreApplication::translate("EncodingQuestion", "Cancel"));
    dialog.DefaultButton(platform::ContentDialogButton::Primary);
    const platform::ContentDialogResult answer = co_await dialog.ShowAsync();
    if (answer == platform::ContentDialogResult::Primary)
        co_return platform::TextEncoding::utf8();
    if (answer == platform::ContentDialogResult::Secondary)
        co_return co_await chooseAsync(QCoreApplication::translate("EncodingQuestion", "Save with Encoding"), platform::TextEncoding::utf8());
    co_return std::nullopt;
}

// The parameters are taken by value because the coroutine is suspended while the dialog is open,
// when a caller's own objects may be gone.
QCoro::Task<std::optional<platform::TextEncoding>> EncodingQuestion::chooseAsync(QString title, platform::TextEncoding current)
{
    const QList<platform::TextEncoding>& offered = platform::TextEncoding::offered();
    QStringList names;
    for (const platform::TextEncoding& encoding : offered)
        names.append(encoding.displayName());
    // Owned here and opened without its own loop, as every dialog of the program.
    auto dialog = std::make_unique<QInputDialog>(platform::dialogOwner());
    dialog->setObjectName(QStringLiteral("EncodingChoice"));
    dialog->setWindowTitle(title);
    dialog->setLabelText(QCoreApplication::translate("EncodingQuestion", "Encoding:"));
    // The names stand in the same order as offered, so the place of the chosen name is also the
    // place of its encoding. This needs the display names to be distinct.
    dialog->setComboBoxItems(names);
    dialog->setComboBoxEditable(false);
    dialog->setTextValue(current.displayName());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    const int result = co_await qCoro(dialog.get(), &QDialog::finished);
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    const qsizetype chosen = names.indexOf(dialog->textValue());
    if (chosen < 0)
        co_return std::nullopt;
    co_return offered.at(chosen);
}

} // namespace Orvel_2_5
