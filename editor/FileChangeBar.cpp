// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/FileChangeBar.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Orvel_2_5 {

// Shows a message with one or two buttons when a document's file has changed or gone, and passes
// the user's answer on as a signal. Both states share the same label and buttons, so each show
// function sets all that the other may have altered. The bar does no reloading itself.
FileChangeBar::FileChangeBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FileChangeBar"));
    setAccessibleName(QCoreApplication::translate("FileChangeBar", "File changed"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("FileChangeText"));
    text_->setWordWrap(true);
    reload_ = new QPushButton(QCoreApplication::translate("FileChangeBar", "&Reload"), this);
    reload_->setObjectName(QStringLiteral("ReloadButton"));
    keep_ = new QPushButton(QCoreApplication::translate("FileChangeBar", "&Keep mine"), this);
    keep_->setObjectName(QStringLiteral("KeepMineButton"));
    row->addWidget(text_, 1);
    row->addWidget(reload_);
    row->addWidget(keep_);
    // The bar is hidden before the signal goes out, so a receiver that calls showChanged() or
    // showGone() again is not undone by a later hide().
    connect(reload_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT reloadChosen();
    });
    connect(keep_, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT keepChosen();
    });
    hide();
}

void FileChangeBar::showChanged()
{
    text_->setText(QCoreApplication::translate("FileChangeBar", "The file has been changed by another program \u2014 Reload / Keep mine"));
    reload_->show();
    keep_->setText(QCoreApplication::translate("FileChangeBar", "&Keep mine"));
    show();
    // The label never takes the focus, so assistive tools are told of its new words explicitly.
    QAccessibleEvent event(text_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void FileChangeBar::showGone()
{
    text_->setText(QCoreApplication::translate("FileChangeBar", "The file has been deleted or moved by another program. Your text is kept; saving creates the file again."));
    reload_->hide();
    keep_->setText(QCoreApplication::translate("FileChangeBar", "&OK"));
    show();
    QAccessibleEvent event(text_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString FileChangeBar::text() const
{
    // A bar that was shown inside a window not yet visible still gives its words; one that was
    // hidden gives an empty string.
    return isVisible() || !isHidden() ? text_->text() : QString();
}

} // namespace Orvel_2_5
