// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <map>

namespace platform {

// A picture drawn at build time into one file per device pixel ratio (<base>@1x.argb,
// <base>@1.25x.argb, <base>@1.5x.argb, <base>@2x.argb, see orvel_add_pictures): each request is
// served from the file drawn for the ratio it asks, read only when first asked, so that no SVG
// renderer is loaded to show it. A file holds its pixels as shown (the magic "OPX1", the width and
// the height as 32-bit little-endian words, then the rows' premultiplied ARGB pixels, each a 32-bit
// little-endian word), so that showing it decodes nothing; resources kept uncompressed are not
// even copied until the pixels are.
class PictureIconEngine : public QIconEngine {
public:
    // The picture whose files start with base (a resource path such as ":/pictures/note").
    explicit PictureIconEngine(const QString& base);

    // An icon of the picture whose files start with base; a null icon when there is no such picture.
    static QIcon icon(const QString& base);

    // The pixels of one picture file (a resource or a file on disk); a null image when the file
    // is missing, or is not a picture file whole.
    static QImage readFile(const QString& file);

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
