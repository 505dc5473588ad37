// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QString>

namespace platform {

enum class ContentDialogResult { None = 0, Primary = 1, Secondary = 2 };

// The button that Enter presses and that has the focus when the dialog opens.
enum class ContentDialogButton { None = 0, Primary = 1, Secondary = 2, Close = 3 };

// A message dialog with up to two buttons, shown over the current window.
// Its window is named "ContentDialog", its buttons "PrimaryButton", "SecondaryButton" and
// "CloseButton".
class ContentDialog {
public:
    QString Title() const { return title_; }
    void Title(const QString& title) { title_ = title; }
    QString Content() const { return content_; }
    void Content(const QString& content) { content_ = content; }
    QString PrimaryButtonText() const { return primary_; }
    void PrimaryButtonText(const QString& text) { primary_ = text; }
    QString SecondaryButtonText() const { return secondary_; }
    void SecondaryButtonText(const QString& text) { secondary_ = text; }
    // The text of a third button that closes the dialog with the result None (empty: no button).
    QString CloseButtonText() const { return close_; }
    void CloseButtonText(const QString& text) { close_ = text; }
    // The default button (Primary unless set). With None no button is the default and the focus
    // starts on the button that acts least: Close when there is one, else Secondary.
    ContentDialogButton DefaultButton() const { return default_; }
    void DefaultButton(ContentDialogButton button) { default_ = button; }

    // Shows the dialog without blocking the event loop; completes with the button the user chose,
    // or None when the dialog was closed without one (Escape, the window's close button).
    QCoro::Task<ContentDialogResult> ShowAsync() const;

private:
    QString title_;
    QString content_;
    QString primary_;
    QString secondary_;
    QString close_;
    ContentDialogButton default_ = ContentDialogButton::Primary;
};

} // namespace platform
