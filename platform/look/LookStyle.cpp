// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/LookStyle.h"

#include "platform/look/Contrast.h"
#include "platform/look/LookColours.h"
#include "platform/look/PictureIconEngine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTabBar>
#include <QStyleOption>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace platform {

namespace {

// Room outside a button's shape for its focus ring, so that the ring never touches the fill.
constexpr int ringSpace = 3;
constexpr qreal radius = 8;
// Inside a button's edge: the space around its label (as a person sees it, roomy but compact).
constexpr int buttonPaddingX = 18;
constexpr int buttonPaddingY = 8;
constexpr int buttonMinimumLabelHeight = 24;
constexpr int imagePadding = 6;
// A text area's edge and the space between it and the text.
constexpr int textAreaFrame = 7;
constexpr const char* lookFontProperty = "_orvel_lookFont";
// Names a picture drawn at build time (orvel_add_pictures) that a button or a label shows.
constexpr const char* pictureProperty = "picture";

enum class Kind { Plain, Primary, Inert, Current };

QString roleOf(const QWidget* widget)
{
    return widget ? widget->property("role").toString() : QString();
}

Kind kindOf(const QWidget* widget)
{
    const QString role = roleOf(widget);
    if (role == QLatin1String("primary") || (widget && widget->objectName() == QLatin1String("PrimaryButton")))
        return Kind::Primary;
    if (role == QLatin1String("inert"))
        return Kind::Inert;
    if (role == QLatin1String("current"))
        return Kind::Current;
    return Kind::Plain;
}

bool isImage(const QWidget* widget)
{
    return widget && widget->inherits("platform::Image");
}

bool isInsidePage(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->inherits("platform::Page"))
            return true;
    }
    return false;
}

bool isTextArea(const QWidget* widget)
{
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// The icon drawn in one colour, keeping its shape and smooth edges: the pictures are line
// drawings, and a drawing in the text's colour shows on a light and a dark window alike.
QIcon tinted(const QIcon& icon, const QColor& colour, const QSize& size, qreal ratio, QIcon::State state)
{
    if (icon.isNull() || size.isEmpty())
        return icon;
    const QString key = QStringLiteral("orvel-tint-%1-%2-%3x%4-%5-%6")
                            .arg(icon.cacheKey())
                            .arg(colour.rgba())
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio)
                            .arg(int(state));
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = icon.pixmap(size, ratio, QIcon::Normal, state);
        if (pixmap.isNull())
            return icon;
        QPainter p(&pixmap);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(QRect(QPoint(0, 0), pixmap.size()), colour);
        p.end();
        QPixmapCache::insert(key, pixmap);
    }
    QIcon result;
    result.addPixmap(pixmap, QIcon::Normal, state);
    result.addPixmap(pixmap, QIcon::Active, state);
    result.addPixmap(pixmap, QIcon::Selected, state);
    return result;
}

qreal ratioOf(const QPainter* painter)
{
    return painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
}

void drawRing(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->setPen(QPen(colour, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), radius + 2, radius + 2);
}

void drawShape(QPainter* painter, const QRectF& shape, const QBrush& fill, const QPen& edge)
{
    painter->setPen(edge);
    painter->setBrush(fill);
    const qreal inset = edge.style() == Qt::NoPen ? 0 : edge.widthF() / 2;
    painter->drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), radius, radius);
}

// A field to type in (a line edit, a text area): its base colour, edged in the border colour, or
// in a thicker focus ring while it has the keyboard.
void drawField(QPainter* painter, const QStyleOptionFrame& frame, bool focused)
{
    const LookColours colours = LookColours::of(frame.palette);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawShape(painter, QRectF(frame.rect), frame.palette.color(QPalette::Base),
              QPen(focused ? colours.focusRing : colours.border, focused ? 2 : 1));
    painter->restore();
}

// A check box's box: the text base edged in the border colour, which stands out from the window
// (3:1) on a light and a dark desktop alike; filled with the accent and ticked when checked.
void drawCheckBox(QPainter* painter, const QStyleOption& option)
{
    const LookColours colours = LookColours::of(option.palette);
    const bool on = option.state & QStyle::State_On;
    const bool partly = option.state & QStyle::State_NoChange;
    const QColor fill = on || partly ? colours.accent : option.palette.color(QPalette::Base);
    const QColor edge = on || partly ? colours.accentBorder : colours.border;
    const QRectF box = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(edge, 1.5));
    painter->setBrush(fill);
    painter->drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    painter->setPen(QPen(colours.onAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (on) {
        const QPointF tick[] = { { box.left() + box.width() * 0.25, box.top() + box.height() * 0.52 },
                                 { box.left() + box.width() * 0.43, box.top() + box.height() * 0.70 },
                                 { box.left() + box.width() * 0.76, box.top() + box.height() * 0.32 } };
        painter->drawPolyline(tick, 3);
    } else if (partly) {
        painter->drawLine(QPointF(box.left() + box.width() * 0.28, box.center().y()), QPointF(box.right() - box.width() * 0.28, box.center().y()));
    }
    painter->restore();
}

// The picture a button or a label names by its "picture" property, set here rather than by the
// markup so that it is drawn from the file made for the screen's pixel ratio.
void showPicture(QWidget* widget)
{
    const QString base = widget->property(pictureProperty).toString();
    if (base.isEmpty())
        return;
    const QIcon picture = PictureIconEngine::icon(base);
    if (picture.isNull()) {
        qWarning("The picture '%s' that %s shows was not drawn into the program's resources", qPrintable(base),
                 qPrintable(widget->objectName()));
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setIcon(picture);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QList<QSize> sizes = picture.availableSizes();
        if (!sizes.isEmpty())
            label->setPixmap(picture.pixmap(sizes.front(), label->devicePixelRatioF()));
    }
}

void setLookFont(QWidget* widget, qreal pointSize, QFont::Weight weight)
{
    // A font the program chose for this widget is its own business.
    if (widget->testAttribute(Qt::WA_SetFont) && !widget->property(lookFontProperty).toBool())
        return;
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    widget->setFont(font);
    widget->setProperty(lookFontProperty, true);
}

} // namespace

namespace {

QStyle* styleNamed(const QString& name)
{
    QStyle* style = name.isEmpty() ? nullptr : QStyleFactory::create(name);
    return style ? style : QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

LookStyle::LookStyle(const QString& baseStyle)
    : QProxyStyle(styleNamed(baseStyle))
{
}

qreal LookStyle::pointSizeOf(const QString& role, qreal basePointSize)
{
    // A desktop font sized in pixels reports no point size.
    if (basePointSize <= 0)
        basePointSize = 10;
    // Ratios of the desktop font, never fixed points, so that the user's choice of size is kept.
    static const struct {
        const char* role;
        qreal ratio;
    } sizes[] = {
        { "title", 2.4 }, { "subtitle", 1.35 }, { "heading", 1.45 }, { "body", 1.2 },
        { "card", 1.2 }, { "small", 0.95 }, { "button", 1.1 },
    };
    for (const auto& size : sizes) {
        if (role == QLatin1String(size.role))
            return basePointSize * size.ratio;
    }
    return basePointSize;
}

void LookStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    const qreal base = QApplication::font().pointSizeF();
    const QString role = roleOf(widget);
    showPicture(widget);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->objectName() == QLatin1String("ContentDialogContent"))
            setLookFont(label, pointSizeOf(QStringLiteral("body"), base), QFont::Normal);
        if (role.isEmpty())
            return;
        const bool strong = role == QLatin1String("title") || role == QLatin1String("heading");
        setLookFont(label, pointSizeOf(role, base), strong ? QFont::DemiBold : QFont::Normal);
        if (role == QLatin1String("heading"))
            label->setContentsMargins(0, 12, 0, 0);
        if (role == QLatin1String("card")) {
            label->setContentsMargins(18, 14, 18, 14);
            label->setForegroundRole(QPalette::Text);
        }
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setAttribute(Qt::WA_Hover);
        // The page's buttons and a question's answers; Qt's own dialogs keep their look.
        if (button->inherits("platform::Button") || kindOf(button) == Kind::Primary
            || button->objectName() == QLatin1String("SecondaryButton") || button->objectName() == QLatin1String("CloseButton")) {
            const Kind kind = kindOf(button);
            // A note is read like the text around it, so it shares the body text's font: a page
            // then asks the font engine for one font fewer.
            if (kind == Kind::Inert)
                setLookFont(button, pointSizeOf(QStringLiteral("body"), base), QFont::Normal);
            else
                setLookFont(button, pointSizeOf(QStringLiteral("button"), base), kind == Kind::Primary ? QFont::DemiBold : QFont::Normal);
        }
        return;
    }
    // A tab bar of the program's own names the font of its labels by role; it measures them
    // even while it hides itself, so an extra font would be loaded for nothing on every start.
    if (qobject_cast<QTabBar*>(widget)) {
        if (!role.isEmpty())
            setLookFont(widget, pointSizeOf(role, base), QFont::Normal);
        return;
    }
    // A page's scroll area shows no text of its own, but Qt sizes it by its font: in the body
    // text's font (which its children take or override by role) that costs no font of its own.
    if (qobject_cast<QScrollArea*>(widget) && isInsidePage(widget)) {
        setLookFont(widget, pointSizeOf(QStringLiteral("body"), base), QFont::Normal);
        return;
    }
    if (isImage(widget)) {
        widget->setAttribute(Qt::WA_Hover);
        return;
    }
    // A text area shows its focus on its edge, which Qt does not repaint when the focus moves.
    if (isTextArea(widget))
        widget->installEventFilter(this);
}

void LookStyle::unpolish(QWidget* widget)
{
    if (isTextArea(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool LookStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* widget = qobject_cast<QWidget*>(watched))
            widget->update();
    }
    return QProxyStyle::eventFilter(watched, event);
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // A line edit of its own, not the one inside a spin box or an editable combo box.
    const bool ownLineEdit = qobject_cast<const QLineEdit*>(widget) && widget->parentWidget()
        && !widget->parentWidget()->inherits("QAbstractSpinBox") && !widget->parentWidget()->inherits("QComboBox");
    if (element == PE_PanelLineEdit && frame && frame->lineWidth > 0 && ownLineEdit) {
        drawField(painter, *frame, frame->state & State_HasFocus);
        return;
    }
    if (element == PE_IndicatorCheckBox) {
        drawCheckBox(painter, *option);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element == CE_PushButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!button || (button->features & QStyleOptionButton::Flat)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const LookColours colours = LookColours::of(button->palette);
        const Kind kind = kindOf(widget);
        const bool enabled = button->state & State_Enabled;
        const bool down = button->state & (State_Sunken | State_On);
        const bool hover = enabled && (button->state & State_MouseOver);
        const QRectF shape = QRectF(button->rect).adjusted(ringSpace, ringSpace, -ringSpace, -ringSpace);

        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor label = button->palette.color(QPalette::ButtonText);
        switch (kind) {
        case Kind::Primary: {
            QColor fill = colours.accent;
            if (down)
                fill = Contrast::mixed(fill, Qt::black, 0.18);
            else if (hover)
                fill = Contrast::mixed(fill, Qt::black, 0.08);
            drawShape(painter, shape, enabled ? fill : button->palette.color(QPalette::Disabled, QPalette::Button),
                      QPen(enabled ? colours.accentBorder : colours.border, 1));
            label = enabled ? colours.onAccent : button->palette.color(QPalette::Disabled, QPalette::ButtonText);
            break;
        }
        case Kind::Inert:
            drawShape(painter, shape, Qt::NoBrush, QPen(colours.border, 1, Qt::DashLine));
            label = colours.note;
            break;
        case Kind::Current:
            drawShape(painter, shape, colours.currentFill, Qt::NoPen);
            label = colours.currentText;
            break;
        case Kind::Plain: {
            const QColor fill = down ? colours.pressed : hover ? colours.hover : button->palette.color(QPalette::Button);
            drawShape(painter, shape, fill, QPen((button->state & State_On) ? colours.focusRing : colours.border, 1));
            if (enabled)
                label = Contrast::atLeast(label, fill, 4.5);
            break;
        }
        }
        if ((button->state & State_HasFocus) && kind != Kind::Inert)
            drawRing(painter, button->rect, colours.focusRing);
        painter->restore();

        QStyleOptionButton content = *button;
        content.rect = shape.toAlignedRect().adjusted(buttonPaddingX - ringSpace, 0, -(buttonPaddingX - ringSpace), 0);
        // A note is read, never pressed: it is drawn the same whatever its state.
        if (kind == Kind::Inert || kind == Kind::Current) {
            content.state |= State_Enabled;
            content.state &= ~(State_Sunken | State_On | State_MouseOver);
        }
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            content.palette.setColor(group, QPalette::ButtonText, label);
        content.icon = tinted(button->icon, label, button->iconSize, ratioOf(painter),
                              (button->state & State_On) ? QIcon::On : QIcon::Off);
        proxy()->drawControl(CE_PushButtonLabel, &content, painter, widget);
        return;
    }
    if (element == CE_ShapedFrame) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && isTextArea(widget) && frame->frameShape != QFrame::NoFrame) {
            drawField(painter, *frame, widget->hasFocus());
            return;
        }
        if (frame && qobject_cast<const QLabel*>(widget) && roleOf(widget) == QLatin1String("card")) {
            const LookColours colours = LookColours::of(frame->palette);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            // The whole label: a frame's own rectangle lies inside the card's padding.
            drawShape(painter, QRectF(widget->rect()), frame->palette.color(QPalette::Base), QPen(colours.cardBorder, 1));
            painter->restore();
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void LookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control != CC_ToolButton || !tool || !isImage(widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const LookColours colours = LookColours::of(tool->palette);
    const bool enabled = tool->state & State_Enabled;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(tool->rect).adjusted(1, 1, -1, -1);
    if (enabled && (tool->state & (State_Sunken | State_On)))
        drawShape(painter, shape, colours.toolPressed, Qt::NoPen);
    else if (enabled && (tool->state & State_MouseOver))
        drawShape(painter, shape, colours.toolHover, Qt::NoPen);
    if (tool->state & State_HasFocus) {
        painter->setPen(QPen(colours.focusRing, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(tool->rect).adjusted(1, 1, -1, -1), radius, radius);
    }
    painter->restore();

    QStyleOptionToolButton label = *tool;
    label.rect = tool->rect;
    label.state &= ~(State_Sunken | State_On);
    const QColor ink = tool->palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    label.icon = tinted(tool->icon, ink, tool->iconSize, ratioOf(painter), QIcon::Off);
    proxy()->drawControl(CE_ToolButtonLabel, &label, painter, widget);
}

QSize LookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents, const QWidget* widget) const
{
    if (type == CT_PushButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && !(button->features & QStyleOptionButton::Flat)) {
            return QSize(contents.width() + 2 * (buttonPaddingX + 1) + 2 * ringSpace,
                         std::max(contents.height(), buttonMinimumLabelHeight) + 2 * (buttonPaddingY + 1) + 2 * ringSpace);
        }
    }
    if (type == CT_ToolButton && isImage(widget))
        return contents + QSize(2 * (imagePadding + 1) + 2, 2 * (imagePadding + 1) + 2);
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int LookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_DefaultFrameWidth:
        if (isTextArea(widget))
            return textAreaFrame;
        break;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 0;
    default:
        break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace platform
