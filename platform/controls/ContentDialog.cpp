#include "ContentDialog.h"

#include "Window.h"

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
    if (const Window* window = Window::Current())
        return window->windowTitle();
    return QGuiApplication::applicationDisplayName();
}

} // namespace

QCoro::Task<ContentDialogResult> ContentDialog::ShowAsync() const
{
    QPointer<QDialog> dialog = new QDialog(Window::Current());
    dialog->setObjectName(QStringLiteral("ContentDialog"));
    dialog->setWindowTitle(m_title.isEmpty() ? ownerTitle() : m_title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumWidth(360);

    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(12);
    layout->setContentsMargins(24, 20, 24, 16);
    if (!m_title.isEmpty()) {
        auto* title = new QLabel(m_title, dialog);
        title->setObjectName(QStringLiteral("ContentDialogTitle"));
        QFont font = title->font();
        font.setPointSizeF(font.pointSizeF() * 1.4);
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title);
    }
    auto* content = new QLabel(m_content, dialog);
    content->setObjectName(QStringLiteral("ContentDialogContent"));
    content->setWordWrap(true);
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(content);

    auto* buttons = new QDialogButtonBox(dialog);
    if (!m_primary.isEmpty()) {
        // Named before it joins the dialog: the style picks its look by name.
        auto* primary = new QPushButton(m_primary);
        primary->setObjectName(QStringLiteral("PrimaryButton"));
        buttons->addButton(primary, QDialogButtonBox::AcceptRole);
        primary->setDefault(true);
        QObject::connect(primary, &QPushButton::clicked, dialog, [d = dialog.data()] { d->done(int(ContentDialogResult::Primary)); });
    }
    if (!m_secondary.isEmpty()) {
        QPushButton* secondary = buttons->addButton(m_secondary, QDialogButtonBox::RejectRole);
        secondary->setObjectName(QStringLiteral("SecondaryButton"));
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
