#include "ContentDialog.h"

#include "DialogOwner.h"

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
    if (!primary_.isEmpty()) {
        // Named before it joins the dialog: the style picks its look by name when the box
        // first measures it.
        auto* primary = new QPushButton(primary_);
        primary->setObjectName(QStringLiteral("PrimaryButton"));
        buttons->addButton(primary, QDialogButtonBox::AcceptRole);
        primary->setDefault(true);
        QObject::connect(primary, &QPushButton::clicked, dialog, [d = dialog.data()] { d->done(int(ContentDialogResult::Primary)); });
    }
    if (!secondary_.isEmpty()) {
        auto* secondary = new QPushButton(secondary_);
        secondary->setObjectName(QStringLiteral("SecondaryButton"));
        buttons->addButton(secondary, QDialogButtonBox::RejectRole);
        QObject::connect(secondary, &QPushButton::clicked, dialog, [d = dialog.data()] { d->done(int(ContentDialogResult::Secondary)); });
    }
    layout->addWidget(buttons);

    dialog->open();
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
