// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/PictureIconEngine.h"

#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// As orvel_add_pictures draws them.
constexpr qreal drawnRatios[] = { 1, 1.25, 1.5, 2 };

// Larger than any picture the build draws; a header claiming more is not one of its files.
constexpr quint32 largestSide = 4096;
constexpr qsizetype headerSize = 12;

QString fileFor(const QString& base, qreal ratio)
{
    return base + QLatin1Char('@') + QString::number(ratio) + QStringLiteral("x.argb");
}

// The file's bytes, or its first `limit` bytes when limit is not negative: a resource stored
// uncompressed is not copied.
QByteArray bytesOf(const QString& file, qsizetype limit = -1)
{
    if (file.startsWith(QLatin1Char(':'))) {
        const QResource resource(file);
        if (!resource.isValid())
            return {};
        if (resource.compressionAlgorithm() == QResource::NoCompression) {
            const qsizetype size = limit < 0 ? qsizetype(resource.size()) : std::min(limit, qsizetype(resource.size()));
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), size);
        }
        const QByteArray all = resource.uncompressedData();
        return limit < 0 ? all : all.left(limit);
    }
    QFile opened(file);
    if (!opened.open(QIODevice::ReadOnly))
        return {};
    return limit < 0 ? opened.readAll() : opened.read(limit);
}

quint32 wordAt(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// The size the header gives, when it is a picture file's header.
QSize sizeIn(const QByteArray& header)
{
    if (header.size() < headerSize || !header.startsWith("OPX1"))
        return {};
    const quint32 width = wordAt(header, 4);
    const quint32 height = wordAt(header, 8);
    if (width == 0 || height == 0 || width > largestSide || height > largestSide)
        return {};
    return QSize(int(width), int(height));
}

} // namespace

QImage PictureIconEngine::readFile(const QString& file)
{
    const QByteArray bytes = bytesOf(file);
    const QSize size = sizeIn(bytes);
    if (!size.isValid() || bytes.size() != headerSize + qsizetype(size.width()) * size.height() * 4)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const char* pixels = bytes.constData() + headerSize;
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = image.scanLine(y);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            std::memcpy(row, pixels + y * rowBytes, size_t(rowBytes));
        } else {
            auto* words = reinterpret_cast<quint32*>(row);
            for (int x = 0; x < size.width(); ++x)
                words[x] = wordAt(bytes, headerSize + y * rowBytes + x * 4);
        }
    }
    return image;
}

PictureIconEngine::PictureIconEngine(const QString& base)
    : base_(base)
{
    for (qreal ratio : drawnRatios) {
        const QString file = fileFor(base, ratio);
        // Only the header is read here; the pixels when the size is first asked for.
        const QSize size = sizeIn(bytesOf(file, headerSize));
        if (!size.isValid())
            continue;
        drawn_[ratio] = { file, size };
        if (ratio == 1)
            logicalSize_ = size;
    }
    if (logicalSize_.isEmpty() && !drawn_.empty()) {
        const auto& [ratio, first] = *drawn_.begin();
        logicalSize_ = (QSizeF(first.size) / ratio).toSize();
    }
}

QIcon PictureIconEngine::icon(const QString& base)
{
    auto* engine = new PictureIconEngine(base);
    if (engine->isNull()) {
        delete engine;
        return {};
    }
    return QIcon(engine);
}

QPixmap PictureIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State)
{
    if (drawn_.empty() || size.isEmpty())
        return {};
    // The largest file that fits: asked for a box at a ratio the build drew, that is its file.
    // When none fits, the smallest scaled down.
    qreal chosen = drawn_.begin()->first;
    bool fits = false;
    for (const auto& [ratio, drawn] : drawn_) {
        if (drawn.size.width() <= size.width() && drawn.size.height() <= size.height()) {
            chosen = ratio;
            fits = true;
        }
    }
    auto it = read_.find(chosen);
    if (it == read_.end())
        it = read_.emplace(chosen, QPixmap::fromImage(readFile(drawn_[chosen].file))).first;
    QPixmap pixmap = it->second;
    if (pixmap.isNull())
        return {};
    pixmap.setDevicePixelRatio(1);
    if (!fits)
        pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

QPixmap PictureIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // QIcon asks in device pixels already.
    QPixmap result = pixmap(size, mode, state);
    result.setDevicePixelRatio(scale);
    return result;
}

void PictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1;
    const QPixmap drawn = scaledPixmap(rect.size() * scale, mode, state, scale);
    if (drawn.isNull())
        return;
    const QSize logical = (QSizeF(drawn.size()) / scale).toSize();
    const QRect target(rect.topLeft() + QPoint((rect.width() - logical.width()) / 2, (rect.height() - logical.height()) / 2), logical);
    painter->drawPixmap(target, drawn);
}

QSize PictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    if (logicalSize_.isEmpty())
        return {};
    // Never larger than drawn: a larger request gets the picture at its own size.
    if (logicalSize_.width() <= size.width() && logicalSize_.height() <= size.height())
        return logicalSize_;
    return logicalSize_.scaled(size, Qt::KeepAspectRatio);
}

QList<QSize> PictureIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    // Smallest first; a window's icon is handed to the desktop in each of these sizes.
    QList<QSize> sizes;
    for (const auto& [ratio, drawn] : drawn_)
        sizes.append(drawn.size);
    return sizes;
}

bool PictureIconEngine::isNull()
{
    return drawn_.empty();
}

QIconEngine* PictureIconEngine::clone() const
{
    return new PictureIconEngine(*this);
}

QString PictureIconEngine::key() const
{
    return QStringLiteral("OrvelPictureIconEngine");
}

} // namespace platform
