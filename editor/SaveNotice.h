#pragma once

#include <QLabel>
#include <QTimer>

namespace Orvel_2_5 {

// A line under the editor that confirms a save for a few seconds ("Saved to ~/notes.py"), then
// hides again. It is named "SaveNotice".
class SaveNotice : public QLabel {
    Q_OBJECT
public:
    // Hidden until the first save.
    explicit SaveNotice(QWidget* parent = nullptr);

    // Shows that the document was written to path, for a few seconds.
    void showSavedTo(const QString& path);

private:
    QTimer hideTimer_;
};

} // namespace Orvel_2_5
