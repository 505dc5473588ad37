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
    QString Title() const { return m_title; }
    void Title(const QString& title) { m_title = title; }
    QString Content() const { return m_content; }
    void Content(const QString& content) { m_content = content; }
    QString PrimaryButtonText() const { return m_primary; }
    void PrimaryButtonText(const QString& text) { m_primary = text; }
    QString SecondaryButtonText() const { return m_secondary; }
    void SecondaryButtonText(const QString& text) { m_secondary = text; }
    // The text of a third button that closes the dialog with the result None (empty: no button).
    QString CloseButtonText() const { return m_close; }
    void CloseButtonText(const QString& text) { m_close = text; }
    // The default button (Primary unless set). With None no button is the default and the focus
    // starts on the button that acts least: Close when there is one, else Secondary.
    ContentDialogButton DefaultButton() const { return m_default; }
    void DefaultButton(ContentDialogButton button) { m_default = button; }

    // Shows the dialog without blocking the event loop; completes with the button the user chose,
    // or None when the dialog was closed without one (Escape, the window's close button).
    QCoro::Task<ContentDialogResult> ShowAsync() const;

private:
    QString m_title;
    QString m_content;
    QString m_primary;
    QString m_secondary;
    QString m_close;
    ContentDialogButton m_default = ContentDialogButton::Primary;
};

} // namespace platform
