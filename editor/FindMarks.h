// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/TextSearch.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace platform {
class RichEditBox;
}

namespace Orvel_2_5 {

// Marks every match of a search that the editor's view shows (EditorHighlights::Matches), again
// once the view scrolls or changes size or the text changes. Only the text in view is read, so
// marking costs the same in a small text and in one of hundreds of megabytes.
class FindMarks : public QObject {
    Q_OBJECT
public:
    // Marks in editor, which must outlive the object or be its parent.
    explicit FindMarks(platform::RichEditBox& editor, QObject* parent = nullptr);

    // Marks the matches of search from now on; an empty or invalid one marks nothing.
    void show(const TextSearch& search);
    // Takes the marks away and stops following the view.
    void clear();
    // Marks what the view shows now rather than on the next turn of the event loop.
    void update();
    // How many matches are marked.
    int count() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<platform::RichEditBox> editor_;
    std::optional<TextSearch> search_;
    QTimer pending_;
    // The first position in view when the marks were made.
    int firstInView_ = -1;
};

} // namespace Orvel_2_5
