// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// A small bar to go to a line: one field taking "line" or "line:column" (LineTarget). Enter goes
// there and gives the text the focus back; a text that names no place says so and keeps the bar
// open; Escape gives the text the focus back where it was.
class GoToLineBar : public QWidget {
    Q_OBJECT
public:
    // A hidden bar that moves editor's cursor.
    explicit GoToLineBar(platform::RichEditBox& editor, QWidget* parent = nullptr);

    // Shows the bar, its field empty and focused, saying how many lines there are.
    void open();
    // Hides the bar and gives the focus back to the text.
    void close();
    // Goes to the place the field names: true once there (the bar closed), false when it names
    // none (the bar says why).
    bool go();
    // What the bar says beside its field.
    QString message() const;

Q_SIGNALS:
    // The bar was opened (to give it the place of others).
    void opened();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::RichEditBox& editor_;
    QLineEdit* field_ = nullptr;
    QLabel* message_ = nullptr;
};

} // namespace Orvel_2_5
