// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// The zoom of one editor's view: its font scaled in steps from 50% to 400% of the document
// kind's size, with its tab stops; Ctrl+wheel over the text zooms as the keys do. The text and
// its formats are not touched.
class EditorZoom : public QObject {
    Q_OBJECT
public:
    // The percentages zoom goes through.
    static constexpr int steps[] = { 50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400 };

    // Zooms editor, which must outlive the object or be its parent; starts at 100% of its font.
    explicit EditorZoom(platform::RichEditBox& editor, QObject* parent = nullptr);

    // One step larger; false, nothing changed, at the largest.
    bool zoomIn();
    // One step smaller; false, nothing changed, at the smallest.
    bool zoomOut();
    // Back to 100%.
    void reset();
    // The percentage shown now.
    int percent() const { return steps[step_]; }
    // The editor's font at 100% changed (another document kind): the zoom stays, over it.
    void rebase();

Q_SIGNALS:
    // The zoom changed to percent.
    void zoomed(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStep(int step);

    QPointer<platform::RichEditBox> editor_;
    QFont base_;
    int step_ = 4;
    int wheel_ = 0;
};

} // namespace Orvel_2_5
