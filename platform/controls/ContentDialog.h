#pragma once

#include <QCoroTask>
#include <QString>

namespace platform {

enum class ContentDialogResult { None = 0, Primary = 1, Secondary = 2 };

// A message dialog with up to two buttons, shown over the current window.
// Its window is named "ContentDialog", its buttons "PrimaryButton" and "SecondaryButton".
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

    // Shows the dialog without blocking the event loop; completes with the button the user chose,
    // or None when the dialog was closed without one (Escape, the window's close button).
    QCoro::Task<ContentDialogResult> ShowAsync() const;

private:
    QString m_title;
    QString m_content;
    QString m_primary;
    QString m_secondary;
};

} // namespace platform
