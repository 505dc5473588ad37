// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditorZoom.h"

#include "editor/DocumentKind.h"

#include "platform/text/RichEditBox.h"

#include <QWheelEvent>

#include <iterator>

namespace Orvel_2_5 {

namespace {

// Scales the editor's font by moving an index, step_, through the table of percentages. Keys,
// wheel and rebase() all end in applyStep(), which computes from base_, the font at 100%, and not
// from the font shown, so rounding does not add up over many steps. It then sets the tab stops and
// reports a changed step through zoomed().
constexpr int normalStep = 4;
constexpr int lastStep = int(std::size(EditorZoom::steps)) - 1;

} // namespace

EditorZoom::EditorZoom(platform::RichEditBox& editor, QObject* parent)
    : QObject(parent)
    , editor_(&editor)
    , base_(editor.font())
{
    // The header's initial step_ of 4 relies on this position too.
    static_assert(EditorZoom::steps[normalStep] == 100);
    editor.viewport()->installEventFilter(this);
}

bool EditorZoom::zoomIn()
{
    if (step_ == lastStep)
        return false;
    applyStep(step_ + 1);
    return true;
}

bool EditorZoom::zoomOut()
{
    if (step_ == 0)
        return false;
    applyStep(step_ - 1);
    return true;
}

void EditorZoom::reset()
{
    applyStep(normalStep);
}

void EditorZoom::rebase()
{
    if (!editor_)
        return;
    // The new font must already be set on the editor when this is called.
    base_ = editor_->font();
    if (step_ != normalStep) {
        // The editor shows the kind's own font now; the zoom goes over it again.
        const int step = step_;
        step_ = normalStep;
        applyStep(step);
    }
}

void EditorZoom::applyStep(int step)
{
    if (!editor_)
        return;
    const bool changed = step != step_;
    step_ = step;
    QFont font = base_;
    // With a 12 point base, step 7 (150%) gives 18 points.
    font.setPointSizeF(base_.pointSizeF() * steps[step_] / 100.0);
    if (editor_->font() != font) {
        editor_->setFont(font);
        editor_->setTabStopDistance(DocumentKind::tabStopDistance(font));
    }
    if (changed)
        Q_EMIT zoomed(percent());
}

bool EditorZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && editor_ && watched == editor_->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A touchpad sends many small steps: one zoom step per notch's worth of them.
            wheel_ += wheel->angleDelta().y();
            while (wheel_ >= 120) {
                zoomIn();
                // Taken off even at the last step, so surplus turning is not stored up. Deltas of
                // 50, 50 and 50 give one step and leave 30.
                wheel_ -= 120;
            }
            while (wheel_ <= -120) {
                zoomOut();
                wheel_ += 120;
            }
            wheel->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Orvel_2_5
