// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/UnsavedDocumentsDialog.h"

#include "editor/DocumentState.h"

#include "platform/controls/DialogOwner.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Orvel_2_5 {

namespace {

// QDialog::done() hands these codes to finished(). Both must differ from 0, which is
// QDialog::Rejected: Escape and the window's close button end with it, and so does Cancel.
constexpr int saveSelected = 1;
constexpr int closeWithoutSaving = 2;

} // namespace

// Builds the dialog, suspends until it finishes, then turns its result code into an Answer. The
// list is taken by value so that the coroutine's frame holds its own copy across the suspension.
// The answer names documents by their index in this list.
QCoro::Task<UnsavedDocumentsDialog::Answer> UnsavedDocumentsDialog::askAsync(QList<Entry> documents)
{
    // The dialog's parent may delete it while the coroutine is suspended; the QPointer then
    // becomes null, and the code after the wait tests it.
    QPointer<QDialog> dialog = new QDialog(platform::dialogOwner());
    dialog->setObjectName(QStringLiteral("UnsavedDocumentsDialog"));
    const QString heading = QCoreApplication::translate("UnsavedDocumentsDialog", "Save the changes to %n documents before closing?", nullptr, int(documents.size()));
    dialog->setWindowTitle(heading);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumWidth(420);

    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(12);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(heading, dialog);
    title->setObjectName(QStringLiteral("ContentDialogTitle"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    layout->addWidget(title);
    auto* content = new QLabel(QCoreApplication::translate("UnsavedDocumentsDialog", "Choose the documents to save. If you don't save, their changes will be lost."), dialog);
    content->setObjectName(QStringLiteral("ContentDialogContent"));
    content->setWordWrap(true);
    layout->addWidget(content);

    // A long list scrolls rather than pushing the buttons off the screen.
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    QList<QCheckBox*> boxes;
    // One box is added per document, in list order, so boxes[i] belongs to documents[i]. The
    // reading of the answer below relies on this.
    for (const Entry& document : std::as_const(documents)) {
        QString text = document.name;
        if (!document.path.isEmpty())
            text += QStringLiteral("  (%1)").arg(QDir::toNativeSeparators(DocumentState::shownPath(QFileInfo(document.path).absolutePath())));
        auto* box = new QCheckBox(text, list);
        box->setObjectName(QStringLiteral("UnsavedDocument"));
        box->setAccessibleName(document.name);
        if (!document.path.isEmpty())
            box->setToolTip(QDir::toNativeSeparators(document.path));
        box->setChecked(true);
        listLayout->addWidget(box);
        boxes.append(box);
    }
    // The list was created without a parent; setWidget() makes the scroll area its owner, so the
    // boxes are deleted with the dialog.
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(320);
    layout->addWidget(scroll);

    auto* buttons = new QDialogButtonBox(dialog);
    // A click closes the dialog through done(result), which emits finished(result) and so resumes
    // the waiting coroutine.
    const auto addButton = [&](const QString& text, const char* name, QDialogButtonBox::ButtonRole role, int result) {
        auto* button = new QPushButton(text);
        button->setObjectName(QLatin1String(name));
        buttons->addButton(button, role);
        QObject::connect(button, &QPushButton::clicked, dialog, [d = dialog.data(), result] { d->done(result); });
        return button;
    };
    QPushButton* save = addButton(QCoreApplication::translate("UnsavedDocumentsDialog", "Save selected"), "PrimaryButton", QDialogButtonBox::AcceptRole, saveSelected);
    addButton(QCoreApplication::translate("UnsavedDocumentsDialog", "Close without saving"), "SecondaryButton", QDialogButtonBox::DestructiveRole, closeWithoutSaving);
    addButton(QCoreApplication::translate("UnsavedDocumentsDialog", "Cancel"), "CloseButton", QDialogButtonBox::RejectRole, 0);
    save->setDefault(true);
    // With nothing checked there is nothing to save: the other two answers remain.
    const auto followChecks = [boxes, save] {
        bool any = false;
        for (QCheckBox* box : boxes)
            any = any || box->isChecked();
        save->setEnabled(any);
    };
    for (QCheckBox* box : std::as_const(boxes))
        QObject::connect(box, &QCheckBox::toggled, save, followChecks);
    layout->addWidget(buttons);

    // open() shows the dialog and returns at once, so the wait happens in the co_await below and
    // not in a nested event loop.
    dialog->open();
    save->setFocus(Qt::OtherFocusReason);
    const int code = co_await qCoro(dialog.data(), &QDialog::finished);
    Answer answer;
    if (code == saveSelected) {
        answer.choice = Choice::SaveSelected;
        // With three documents and the second unchecked, selected becomes 0, 2. The dialog is
        // tested before each box is read, since the boxes die with it.
        for (int i = 0; i < boxes.size(); ++i) {
            if (dialog && boxes[i]->isChecked())
                answer.selected.append(i);
        }
    } else if (code == closeWithoutSaving) {
        // Code 0 matches neither branch and leaves the choice as Answer initialises it.
        answer.choice = Choice::CloseWithoutSaving;
    }
    // The dialog is still inside its own finished() emission here.
    if (dialog)
        dialog->deleteLater();
    co_return answer;
}

} // namespace Orvel_2_5
