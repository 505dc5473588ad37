#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace platform {

// How assistive technology sees the title or a heading of a page (a text block of role "title"
// or "heading"): as a heading that reads its text, so that a screen reader can jump to it.
class HeadingAccessible : public QAccessibleWidget {
public:
    explicit HeadingAccessible(QLabel* label);

    // The accessible name when one is set, the shown text otherwise.
    QString text(QAccessible::Text t) const override;
};

} // namespace platform
