// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QString>

#include <map>

namespace platform {

// A picture drawn at build time into one PNG file per device pixel ratio (<base>@1x.png,
// <base>@1.25x.png, <base>@1.5x.png, <base>@2x.png, see orvel_add_pictures): each request is
// served from the file drawn for the ratio it asks, read only when first asked, so that no SVG
// renderer is loaded to show it.
class PictureIconEngine : public QIconEngine {
public:
    // The picture whose files start with base (a resource path such as ":/pictures/note").
    explicit PictureIconEngine(const QString& base);

    // An icon of the picture whose files start with base; a null icon when there is no such picture.
    static QIcon icon(const QString& base);

    // The picture within size device pixels: the largest file that fits (the one drawn for that
    // size, when the size is the picture's box at a ratio the build drew), or else the smallest
    // scaled down smoothly.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // The picture within size device pixels, marked as drawn at scale device pixels to one.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    // Draws the picture into rect at the painter's device pixel ratio.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    // The logical size the picture takes within size (its own size at most, its aspect kept).
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // The sizes of the files drawn, the picture's own logical size first.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    // True when no file of the picture exists.
    bool isNull() override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    struct Drawn {
        QString file;
        QSize size; // device pixels
    };
    QString base_;
    QSize logicalSize_;
    std::map<qreal, Drawn> drawn_; // by ratio
    std::map<qreal, QPixmap> read_; // the files read so far, by ratio
};

} // namespace platform
