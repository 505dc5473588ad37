// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/DocumentKind.h"

#include "editor/SaveFileTypes.h"

#include "import/OpenTextFile.h"

#include "platform/text/RichEditBox.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace Orvel_2_5 {

namespace {

// Expects a lower-case type with its dot, such as ".cpp". Plain text is turned away first, as the
// lists searched below may hold it too.
bool isSourceType(const QString& type)
{
    if (type.isEmpty() || type == QLatin1String(".txt"))
        return false;
    for (const SaveFileType& saved : saveFileTypes()) {
        if (type == QLatin1String(saved.extension))
            return true;
    }
    return textimport::openableFileTypes().contains(type);
}

} // namespace

DocumentKind DocumentKind::forFileName(const QString& fileName)
{
    // Only the part after the last dot counts, in lower case: "src/Main.CPP" gives "cpp" and is
    // looked up as ".cpp". A name without a dot gives an empty suffix and is prose.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return DocumentKind(!suffix.isEmpty() && isSourceType(QLatin1Char('.') + suffix) ? Source : Prose);
}

QFont DocumentKind::font() const
{
    return QFontDatabase::systemFont(kind_ == Source ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
}

qreal DocumentKind::tabStopDistance(const QFont& font)
{
    return 4 * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
}

void DocumentKind::applyTo(platform::RichEditBox& editor) const
{
    const QFont chosen = font();
    // Setting the same font again would have a large document laid out anew for nothing.
    if (editor.font() != chosen || !editor.testAttribute(Qt::WA_SetFont))
        editor.setFont(chosen);
    // Measured on the font the editor ends up with: where a space is 8 wide, the stops are 32
    // apart.
    editor.setTabStopDistance(tabStopDistance(editor.font()));
    editor.setLineWrapMode(kind_ == Source ? platform::RichEditBox::NoWrap : platform::RichEditBox::WidgetWidth);
}

} // namespace Orvel_2_5
