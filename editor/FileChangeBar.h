// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace Orvel_2_5 {

// The bar above a document's text that says its file was changed by another program (Reload or
// Keep mine) or is gone (the text stays, and saving makes the file again). It asks nothing
// before the user looks: the text stays editable with the bar shown.
class FileChangeBar : public QWidget {
    Q_OBJECT
public:
    explicit FileChangeBar(QWidget* parent = nullptr);

    // Shows that the file changed, with Reload and Keep mine.
    void showChanged();
    // Shows that the file was deleted or moved, with a button that closes the bar.
    void showGone();
    // The words shown now.
    QString text() const;

Q_SIGNALS:
    // The user chose Reload: the file's text replaces the editor's.
    void reloadChosen();
    // The user chose Keep mine (or closed the bar on a file that is gone).
    void keepChosen();

private:
    QLabel* text_ = nullptr;
    QPushButton* reload_ = nullptr;
    QPushButton* keep_ = nullptr;
};

} // namespace Orvel_2_5
