// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/ContentDialog.h"

#include "platform/controls/DialogOwner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroSignal>

namespace platform {

namespace {

// A dialog without a title of its own carries the application's, as the window shows it.
QString ownerTitle()
{
    if (const QWidget* window = dialogOwner())
        return window->windowTitle();
    return QGuiApplication::applicationDisplayName();
}

} // namespace

QCoro::Task<ContentDialogResult> ContentDialog::ShowAsync() const
{
    QPointer<QDialog> dialog = new QDialog(dialogOwner());
    dialog->setObjectName(QStringLiteral("ContentDialog"));
    dialog->setWindowTitle(title_.isEmpty() ? ownerTitle() : title_);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumWidth(360);

    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(12);
    layout->setContentsMargins(24, 20, 24, 16);
    if (!title_.isEmpty()) {
        auto* title = new QLabel(title_, dialog);
        title->setObjectName(QStringLiteral("ContentDialogTitle"));
        QFont font = title->font();
        font.setPointSizeF(font.pointSizeF() * 1.4);
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title);
    }
    auto* content = new QLabel(content_, dialog);
    content->setObjectName(QStringLiteral("ContentDialogContent"));
    content->setWordWrap(true);
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(content);

    auto* buttons = new QDialogButtonBox(dialog);
    // Named before it joins the dialog: the style picks its look by name when the box first
    // measures it.
    const auto addButton = [&](const QString& text, const char* name, QDialogButtonBox::ButtonRole role, int result) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        buttons->addButton(button, role);
        QObject::connect(button, &QPushButton::clicked, dialog, [d = dialog.data(), result] { d->done(result); });
        return button;
    };
    QPushButton* primary = primary_.isEmpty() ? nullptr
        : addButton(primary_, "PrimaryButton", QDialogButtonBox::AcceptRole, int(ContentDialogResult::Primary));
    QPushButton* secondary = secondary_.isEmpty() ? nullptr
        : addButton(secondary_, "SecondaryButton", close_.isEmpty() ? QDialogButtonBox::RejectRole : QDialogButtonBox::DestructiveRole,
                    int(ContentDialogResult::Secondary));
    QPushButton* close = close_.isEmpty() ? nullptr
        : addButton(close_, "CloseButton", QDialogButtonBox::RejectRole, int(ContentDialogResult::None));
    QPushButton* chosen = nullptr;
    switch (default_) {
    case ContentDialogButton::Primary:
        chosen = primary;
        break;
    case ContentDialogButton::Secondary:
        chosen = secondary;
        break;
    case ContentDialogButton::Close:
        chosen = close;
        break;
    case ContentDialogButton::None:
        break;
    }
    QPushButton* focused = chosen;
    if (chosen) {
        chosen->setDefault(true);
    } else if ((focused = close ? close : secondary)) {
        // Enter then presses the safe button while it has the focus, and no other button ever:
        // the dialog would otherwise make the next button in the focus chain its default.
        for (QPushButton* button : { primary, secondary, close }) {
            if (button && button != focused)
                button->setAutoDefault(false);
        }
    }
    layout->addWidget(buttons);

    dialog->open();
    // Only a shown dialog keeps the focus it is given.
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is still inside its own finished() emission here.
    if (dialog)
        dialog->deleteLater();
    switch (code) {
    case int(ContentDialogResult::Primary):
        co_return ContentDialogResult::Primary;
    case int(ContentDialogResult::Secondary):
        co_return ContentDialogResult::Secondary;
    default:
        co_return ContentDialogResult::None;
    }
}

} // namespace platform
