#pragma once

#include <QCoroTask>
#include <QString>

namespace platform {

enum class ContentDialogResult { None = 0, Primary = 1, Secondary = 2 };

// A message dialog with up to two buttons, shown over the current window.
// Its window is named "ContentDialog", its buttons "PrimaryButton" and "SecondaryButton".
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

    // Shows the dialog without blocking the event loop; completes with the button the user chose,
    // or None when the dialog was closed without one (Escape, the window's close button).
    QCoro::Task<ContentDialogResult> ShowAsync() const;

private:
    QString title_;
    QString content_;
    QString primary_;
    QString secondary_;
};

} // namespace platform
