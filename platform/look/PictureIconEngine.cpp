// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/PictureIconEngine.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPainter>

namespace platform {

namespace {

// As orvel_add_pictures draws them.
constexpr qreal drawnRatios[] = { 1, 1.25, 1.5, 2 };

QString fileFor(const QString& base, qreal ratio)
{
    return base + QLatin1Char('@') + QString::number(ratio) + QStringLiteral("x.png");
}

// A reader of PNG alone: one that guesses the format asks every image plugin installed, which
// loads them all, the SVG renderer among them.
class PngReader : public QImageReader {
public:
    explicit PngReader(const QString& file)
        : QImageReader(file, "png")
    {
        setAutoDetectImageFormat(false);
    }
};

} // namespace

PictureIconEngine::PictureIconEngine(const QString& base)
    : base_(base)
{
    for (qreal ratio : drawnRatios) {
        const QString file = fileFor(base, ratio);
        if (!QFile::exists(file))
            continue;
        // Only the header is read here; the pixels when the size is first asked for.
        const QSize size = PngReader(file).size();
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
        it = read_.emplace(chosen, QPixmap::fromImage(PngReader(drawn_[chosen].file).read())).first;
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
