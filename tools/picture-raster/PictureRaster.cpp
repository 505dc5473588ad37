// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: draws a picture, given as SVG, into picture files, one for each device pixel
// ratio a screen may have, so that the program shows its first page without loading an SVG
// renderer, and without decoding an image format: the file holds the pixels as they are shown.
//   orvel-picture-raster PICTURE.svg OUT_BASE WIDTHxHEIGHT RATIO...
// writes OUT_BASE@<RATIO>x.argb for each ratio: the picture fitted, its aspect kept, into the box
// of WIDTHxHEIGHT logical pixels times the ratio, exactly as Qt's SVG icon engine fits it. The
// file's layout is PictureIconEngine's (see there).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "orvel-picture-raster: %s\n", qPrintable(message));
    return 1;
}

// The magic, the width and the height, then each row's pixels: premultiplied ARGB, each pixel a
// 32-bit little-endian word.
bool writePicture(const QImage& image, const QString& out)
{
    QByteArray bytes;
    bytes.reserve(12 + image.width() * image.height() * 4);
    bytes.append("OPX1", 4);
    const auto word = [&bytes](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), 4);
    };
    word(quint32(image.width()));
    word(quint32(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            word(row[x]);
    }
    QFile file(out);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // No screen is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 5)
        return fail(QStringLiteral("usage: orvel-picture-raster PICTURE.svg OUT_BASE WIDTHxHEIGHT RATIO..."));
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid())
        return fail(QStringLiteral("'%1' is not a picture that can be drawn").arg(arguments.at(1)));
    const QStringList box = arguments.at(3).split(QLatin1Char('x'));
    bool wideOk = false;
    bool highOk = false;
    const int width = box.size() == 2 ? box.at(0).toInt(&wideOk) : 0;
    const int height = box.size() == 2 ? box.at(1).toInt(&highOk) : 0;
    if (!wideOk || !highOk || width <= 0 || height <= 0)
        return fail(QStringLiteral("'%1' is not a size such as 24x20").arg(arguments.at(3)));
    for (qsizetype i = 4; i < arguments.size(); ++i) {
        bool ratioOk = false;
        const double ratio = arguments.at(i).toDouble(&ratioOk);
        if (!ratioOk || ratio <= 0)
            return fail(QStringLiteral("'%1' is not a device pixel ratio").arg(arguments.at(i)));
        const QSize target(int(std::lround(width * ratio)), int(std::lround(height * ratio)));
        const QSize drawn = renderer.defaultSize().scaled(target, Qt::KeepAspectRatio);
        QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        // The pixels exactly as the pictures showed when they were PNG files, which keep colours
        // unpremultiplied: the look does not change by a rounding at the edges.
        image = image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString out = QStringLiteral("%1@%2x.argb").arg(arguments.at(2), arguments.at(i));
        if (!writePicture(image, out))
            return fail(QStringLiteral("cannot write '%1'").arg(out));
    }
    return 0;
}
