#pragma once

#include <QString>

class QApplication;

namespace platform {

// The application's look: a light palette and one style sheet that styles elements by their dynamic "role"
// property (title, subtitle, heading, body, small, card; primary, inert, current), sized from the
// desktop's own font so that a larger system font makes every text larger.
class Theme {
public:
    // Gives app the palette, the style and the style sheet. Applying it again, or after the
    // desktop font changed, recomputes the sizes and changes nothing else.
    static void apply(QApplication& app, const QString& styleSheetPath);

    // The style sheet at path (a resource of the program) for a desktop font of basePointSize
    // points (10 when it is not positive); empty only if there is no sheet at path.
    static QString styleSheet(const QString& path, qreal basePointSize);
};

} // namespace platform
