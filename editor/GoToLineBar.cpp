// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/GoToLineBar.h"

#include "editor/LineTarget.h"

#include "platform/text/RichEditBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QToolButton>

namespace Orvel_2_5 {

// Builds a one-row bar that starts hidden and moves the editor's cursor to a typed place. open()
// resets the field and shows the bar; Enter in the field, caught by the event filter, runs go(),
// which either moves the cursor and closes the bar or shows the parse error and leaves it open.
// Escape and the close button go straight to close(), so the cursor stays put. One label serves
// both the line range and the errors.
GoToLineBar::GoToLineBar(platform::RichEditBox& editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("GoToLineBar"));
    setAccessibleName(QCoreApplication::translate("GoToLineBar", "Go to line"));
    auto* label = new QLabel(QCoreApplication::translate("GoToLineBar", "Go to line:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("LineNumber"));
    field_->setAccessibleName(QCoreApplication::translate("GoToLineBar", "Line, or line:column"));
    field_->setPlaceholderText(QCoreApplication::translate("GoToLineBar", "line or line:column"));
    // Room for ten digits, a colon and four more digits in the field's own font, plus 24 pixels.
    field_->setMaximumWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000:0000")) + 24);
    label->setBuddy(field_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("LineMessage"));
    message_->setTextFormat(Qt::PlainText);
    auto* closeButton = new QToolButton(this);
    closeButton->setObjectName(QStringLiteral("CloseGoToLine"));
    closeButton->setAccessibleName(QCoreApplication::translate("GoToLineBar", "Close go to line"));
    closeButton->setToolTip(QCoreApplication::translate("GoToLineBar", "Close (Escape)"));
    closeButton->setText(QStringLiteral("\u2715"));
    closeButton->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(label);
    layout->addWidget(field_, 1);
    layout->addWidget(message_, 2);
    layout->addWidget(closeButton);

    field_->installEventFilter(this);
    connect(closeButton, &QToolButton::clicked, this, &GoToLineBar::close);
    hide();
}

void GoToLineBar::open()
{
    // Sent before the bar takes the focus: a bar that closes in answer and hands the focus to the
    // editor would otherwise take it from the field.
    Q_EMIT opened();
    field_->clear();
    // Counted at opening only; an empty document has one block and reads "1 to 1".
    message_->setText(QCoreApplication::translate("GoToLineBar", "1 to %1").arg(editor_.document()->blockCount()));
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
}

void GoToLineBar::close()
{
    // Hiding the focused field makes Qt move the focus elsewhere, so the editor is given it
    // afterwards.
    hide();
    editor_.setFocus(Qt::OtherFocusReason);
}

QString GoToLineBar::message() const
{
    return message_->text();
}

bool GoToLineBar::go()
{
    QString error;
    const std::optional<LineTarget> target = LineTarget::parse(field_->text(), &error);
    if (!target) {
        message_->setText(error);
        // Typing again replaces the rejected text.
        field_->selectAll();
        return false;
    }
    editor_.setTextCursor(target->cursorIn(*editor_.document()));
    editor_.ensureCursorVisible();
    close();
    return true;
}

bool GoToLineBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            go();
            // Consumed even when go() fails, so Enter never travels on to a parent widget.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GoToLineBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Orvel_2_5
