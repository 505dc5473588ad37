#include "Theme.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace platform {

namespace {

QPalette lightPalette()
{
    const QColor text(0x1f, 0x24, 0x30);
    const QColor muted(0x5c, 0x65, 0x78);
    const QColor accent(0x2f, 0x6f, 0xd6);
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xf5, 0xf6, 0xf8));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf0, 0xf2, 0xf5));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent.darker(115));
    p.setColor(QPalette::LinkVisited, QColor(0x6a, 0x4c, 0xb8));
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::ToolTipBase, QColor(0x2a, 0x30, 0x3c));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xe4, 0xe7, 0xec));
    p.setColor(QPalette::Mid, QColor(0xc9, 0xcf, 0xda));
    p.setColor(QPalette::Dark, QColor(0x9a, 0xa2, 0xb1));
    p.setColor(QPalette::Shadow, QColor(0x5c, 0x65, 0x78));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, QColor(0x8a, 0x92, 0xa2));
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0xee, 0xf0, 0xf3));
    return p;
}

QString points(qreal value)
{
    return QString::number(value, 'f', 1) + QStringLiteral("pt");
}

} // namespace

QString Theme::styleSheet(const QString& path, qreal basePointSize)
{
    // A desktop font sized in pixels reports no point size.
    if (basePointSize <= 0)
        basePointSize = 10;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QString sheet = QString::fromUtf8(file.readAll());
    // Sizes are ratios of the desktop font, never fixed points, so the user's choice is kept.
    const struct {
        const char* name;
        qreal ratio;
    } sizes[] = {
        { "@title@", 2.4 }, { "@subtitle@", 1.35 }, { "@heading@", 1.45 },
        { "@body@", 1.2 }, { "@small@", 0.95 }, { "@button@", 1.1 },
    };
    for (const auto& size : sizes)
        sheet.replace(QLatin1String(size.name), points(basePointSize * size.ratio));
    return sheet;
}

void Theme::apply(QApplication& app, const QString& styleSheetPath)
{
    // Fusion draws the same on every desktop and honours style sheets and palettes fully.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(lightPalette());
    app.setStyleSheet(styleSheet(styleSheetPath, QApplication::font().pointSizeF()));
}

} // namespace platform
