// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace platform {

// The look of every page, drawn from the palette alone (the desktop's, light or dark): a Qt style
// underneath (Fusion unless another is named), with rounded buttons and text areas, the page's
// primary command filled with the accent, notes ("inert") and the page being shown ("current")
// marked without looking pressable, focus rings and borders that stand out from the window, icons
// drawn in the colour of the text beside them, and text sized by its "role" property as ratios of
// the desktop font.
class LookStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The look over the Qt style named baseStyle, or over Fusion when it is empty or names no
    // style there is.
    explicit LookStyle(const QString& baseStyle = {});

    // Sets the font of role-bearing text and buttons from the desktop font, the margins of
    // headings and cards, and the picture a button or a label names by its "picture" property
    // (drawn at build time, see PictureIconEngine); a widget whose font the program set itself
    // keeps it.
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::unpolish;

    // Line edits with the rounded edge and focus ring of the text areas; the rest as the style underneath does.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // Push buttons by kind (primary, note, current page, plain) with their ring and tinted icon;
    // text areas and cards with rounded edges; everything else as the style underneath draws it.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    // Images that act: flat, a tint under the pointer, a ring with focus, the icon in the text colour.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // Room for the padding, the edge and the focus ring around a button's or an image's content.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    // A text area's edge with its padding; buttons whose label does not shift when pressed.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

    // The point size of text of the given role ("title", "heading", "body", …) for a desktop font
    // of basePointSize points (10 when it is not positive); the base size for an unknown role.
    static qreal pointSizeOf(const QString& role, qreal basePointSize);

protected:
    // Repaints a text area's edge when its focus changes.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
