#pragma once

#include <QString>

class QApplication;

namespace platform {

// Orvel's look: a light palette and one style sheet that styles elements by their dynamic "role"
// property (title, subtitle, heading, body, small, card; primary, inert, current), sized from the
// desktop's own font so that a larger system font makes every text larger.
class Theme {
public:
    // Gives app the palette, the style and the style sheet. Applying it again, or after the
    // desktop font changed, recomputes the sizes and changes nothing else.
    static void apply(QApplication& app);

    // The style sheet for a desktop font of basePointSize points (10 when it is not positive);
    // empty only if the sheet is missing from the program's resources.
    static QString styleSheet(qreal basePointSize);
};

} // namespace platform
