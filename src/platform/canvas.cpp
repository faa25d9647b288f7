/*
 * Draws the picture-box model onto any Qt paint device by mapping user coordinates to device
 * pixels through the scale, which defaults to twips at the device's logical DPI. Every drawing
 * call gets a QPainter that is begun on first use and stays open until flush() ends it. Lines are
 * clipped to a margin around the device before Qt receives them, and at a draw width of one they
 * are rounded to whole pixels. Text is laid out with the metrics of the current font, and the
 * current position advances in user units. ImageCanvas holds its own image and flushes before it
 * resizes, returns or destroys it, so pending painting reaches the pixels.
 */
#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Clips the segment a-b to the rectangle r (Liang-Barsky). False when nothing is left.
bool clipToRect(QPointF &a, QPointF &b, const QRectF &r)
{
    // t0 and t1 bound the part of a-b that is kept, as fractions of the segment; an entering edge
    // can only raise t0 and a leaving edge can only lower t1.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        // A zero p means the segment runs parallel to this edge, so it is either wholly outside it
        // (q < 0) or not cut by it at all.
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        // For example, a segment from x = -10 to x = 10 against a left edge at 0 gives p = -20 and
        // q = -10, so t = 0.5; t0 becomes 0.5 and a moves to x = 0.
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
    }
    // a is overwritten first, so both new ends are computed from a copy of the original start.
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

bool finitePoint(const QPointF &p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// A one-pixel line lands on whole pixels: each end on the pixel nearest to it.
QLine wholePixels(const QLineF &l)
{
    // std::lround rounds halves away from zero, so (2.5, -0.5) becomes (3, -1).
    return QLine(int(std::lround(l.x1())), int(std::lround(l.y1())), int(std::lround(l.x2())),
                 int(std::lround(l.y2())));
}

// Matches three family names case-insensitively; any other name is returned unchanged.
QString substituteFamily(const QString &name)
{
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

// The text lines of a printed text: CR LF, CR and LF each end a line.
QStringList textRows(const QString &text)
{
    // CR LF is replaced first so that it counts as one break, not two. An empty text yields one
    // empty row, and a trailing break yields a trailing empty row.
    return QString(text)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .split(QLatin1Char('\n'));
}

} // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

double Canvas::logicalDpiX()
{
    // A device that reports zero or a negative resolution is treated as 96 dpi, so the twip
    // conversions never divide by zero.
    const int dpi = paintDevice()->logicalDpiX();
    return dpi > 0 ? dpi : 96;
}

double Canvas::logicalDpiY()
{
    const int dpi = paintDevice()->logicalDpiY();
    return dpi > 0 ? dpi : 96;
}

QSize Canvas::deviceSize()
{
    QPaintDevice *d = paintDevice();
    return QSize(d->width(), d->height());
}

// Stores the corners as an origin plus an extent. A right or bottom value smaller than the left or
// top gives a negative extent, which flips that axis in toDevice.
void Canvas::setScale(double x1, double y1, double x2, double y2)
{
    userScale_ = true;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
}

// Only the origin is reset. The stored extents are ignored until a user scale is set again,
// because scaleWidth and scaleHeight then derive from the device.
void Canvas::resetScale()
{
    userScale_ = false;
    scaleLeft_ = scaleTop_ = 0;
}

double Canvas::scaleLeft() const { return scaleLeft_; }
double Canvas::scaleTop() const { return scaleTop_; }

double Canvas::scaleWidth() const
{
    if (userScale_)
        return scaleWidth_;
    auto *self = const_cast<Canvas *>(this);
    // The default width in twips is device pixels times 1440 over the logical DPI; for example,
    // 960 pixels at 96 dpi give 14400.
    return self->deviceSize().width() * 1440.0 / self->logicalDpiX();
}

double Canvas::scaleHeight() const
{
    if (userScale_)
        return scaleHeight_;
    auto *self = const_cast<Canvas *>(this);
    return self->deviceSize().height() * 1440.0 / self->logicalDpiY();
}

void Canvas::setScaleWidth(double w)
{
    // Switching to a user scale freezes the other axis at its current default extent and keeps the
    // current origin, so setting only the width leaves the height unchanged.
    if (!userScale_) {
        scaleHeight_ = scaleHeight();
        userScale_ = true;
    }
    scaleWidth_ = w;
}

void Canvas::setScaleHeight(double h)
{
    if (!userScale_) {
        scaleWidth_ = scaleWidth();
        userScale_ = true;
    }
    scaleHeight_ = h;
}

QPointF Canvas::toDevice(double x, double y)
{
    const QSize s = deviceSize();
    const double w = scaleWidth(), h = scaleHeight();
    // A zero extent maps every coordinate to the left or top edge instead of dividing by zero.
    // With the default 14400-twip width over 960 pixels, x = 1440 lands at pixel 96.
    const double px = w == 0 ? 0 : (x - scaleLeft_) * s.width() / w;
    const double py = h == 0 ? 0 : (y - scaleTop_) * s.height() / h;
    return QPointF(px, py);
}

QPointF Canvas::fromDevice(const QPointF &p)
{
    const QSize s = deviceSize();
    // This is the inverse of toDevice; a device with zero width or height maps every pixel to the
    // scale's origin.
    const double x = s.width() == 0 ? scaleLeft_ : scaleLeft_ + p.x() * scaleWidth() / s.width();
    const double y = s.height() == 0 ? scaleTop_ : scaleTop_ + p.y() * scaleHeight() / s.height();
    return QPointF(x, y);
}

QFont Canvas::font() const
{
    QFont f(substituteFamily(fontName_));
    // A zero or negative size is replaced by one point, so the font always has a positive point
    // size.
    f.setPointSizeF(fontSize_ > 0 ? fontSize_ : 1);
    f.setBold(fontBold_);
    return f;
}

QPainter *Canvas::painter()
{
    // If begin() fails, the painter is dropped so that the next call tries again; callers must
    // handle a null return.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(paintDevice())) {
            painter_.reset();
            return nullptr;
        }
        // The hook runs once for each painter that is begun, before any drawing is done with it.
        painterBegun(*painter_);
    }
    return painter_.get();
}

bool Canvas::flush()
{
    if (!painter_)
        return true;
    // The painter is released whether or not end() succeeded, so the next drawing call begins
    // painting afresh.
    const bool ended = painter_->end();
    painter_.reset();
    return ended;
}

void Canvas::drawDeviceLine(QPainter &p, QPointF a, QPointF b)
{
    if (!finitePoint(a) || !finitePoint(b))
        return;
    const QSize s = deviceSize();
    // The clip area extends past the device by the pen width plus two pixels. Cut ends therefore
    // stay off the visible area, and distant points reach Qt as short segments.
    const double m = drawWidth_ + 2.0;
    if (!clipToRect(a, b, QRectF(-m, -m, s.width() + 2 * m, s.height() + 2 * m)))
        return;
    // At width one the line goes to Qt in integer coordinates, so its ends fall on whole pixels;
    // wider lines keep fractional ends.
    if (drawWidth_ == 1)
        p.drawLine(wholePixels(QLineF(a, b)));
    else
        p.drawLine(QLineF(a, b));
}

// A one-pixel line (times the pixel ratio) is a cosmetic pen on whole pixels; wider lines
// have round ends.
QPen Canvas::pen(const QColor &color) const
{
    // For example, a draw width of 3 at a pixel ratio of 1.5 gives 4.5, which lround turns into 5;
    // the width is never below 1.
    const int width = std::max(1, int(std::lround(drawWidth_ * pixelRatio_)));
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (drawWidth_ == 1) {
        pen.setCosmetic(true);
        // Square caps extend the cosmetic line by half its width at each end, so the end pixels
        // are drawn too.
        pen.setCapStyle(Qt::SquareCap);
    }
    return pen;
}

void Canvas::line(double x1, double y1, double x2, double y2)
{
    line(x1, y1, x2, y2, foreColor_, LineBox::None);
}

void Canvas::line(double x1, double y1, double x2, double y2, const QColor &color, LineBox box)
{
    // The current position moves even when no painter can be obtained.
    currentX_ = x2;
    currentY_ = y2;
    QPainter *p = painter();
    if (!p)
        return;
    // Aliased drawing keeps the edges on whole pixels.
    p->setRenderHint(QPainter::Antialiasing, false);
    const QPointF a = toDevice(x1, y1), b = toDevice(x2, y2);
    if (box == LineBox::None) {
        p->setPen(pen(color));
        drawDeviceLine(*p, a, b);
        return;
    }
    if (!finitePoint(a) || !finitePoint(b))
        return;
    // The corners may come in either order. A QRect built from two points includes both of them,
    // so (2,3)-(5,7) is 4 pixels wide and 5 high.
    const QRect r = QRect(QPoint(int(std::lround(a.x())), int(std::lround(a.y()))),
                          QPoint(int(std::lround(b.x())), int(std::lround(b.y()))))
                        .normalized();
    if (box == LineBox::Filled) {
        p->fillRect(r, color);
        return;
    }
    p->setPen(pen(color));
    p->setBrush(Qt::NoBrush);
    // A stroked rectangle covers its size plus the pen width, so shrinking it by one keeps a
    // one-pixel outline on the same pixels the filled box covers.
    p->drawRect(r.adjusted(0, 0, -1, -1));
}

// A precomputed form of toDevice for many points: kx and ky are pixels per user unit (zero for a
// zero extent), and bounds is the clip area with the same margin that drawDeviceLine uses.
struct Canvas::DeviceMapping {
    double left, top, kx, ky;
    QRectF bounds;
    QPointF operator()(const QPointF &p) const { return {(p.x() - left) * kx, (p.y() - top) * ky}; }
    // The segment a-b in device pixels, cut to the bounds; false when nothing is left.
    bool segment(const QPointF &a, const QPointF &b, QPointF &da, QPointF &db) const
    {
        da = (*this)(a);
        db = (*this)(b);
        return finitePoint(da) && finitePoint(db) && clipToRect(da, db, bounds);
    }
};

Canvas::DeviceMapping Canvas::deviceMapping()
{
    const QSize s = deviceSize();
    const double w = scaleWidth(), h = scaleHeight();
    const double m = drawWidth_ + 2.0;
    return {scaleLeft_, scaleTop_, w == 0 ? 0 : s.width() / w, h == 0 ? 0 : s.height() / h,
            QRectF(-m, -m, s.width() + 2 * m, s.height() + 2 * m)};
}

QPainter *Canvas::linePainter(const QColor &color)
{
    QPainter *p = painter();
    if (p) {
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setPen(pen(color));
        p->setBrush(Qt::NoBrush);
    }
    return p;
}

void Canvas::lines(std::span<const QLineF> segments, const QColor &color)
{
    // An empty input returns before any painter is begun.
    QPainter *p = segments.empty() ? nullptr : linePainter(color);
    if (!p)
        return;
    const DeviceMapping map = deviceMapping();
    std::vector<QLineF> device;
    device.reserve(segments.size());
    for (const QLineF &l : segments) {
        QPointF a, b;
        if (map.segment(l.p1(), l.p2(), a, b))
            device.emplace_back(a, b);
    }
    if (drawWidth_ != 1) {
        p->drawLines(device.data(), int(device.size()));
        return;
    }
    // At width one each segment is rounded to whole pixels, as drawDeviceLine does for a single
    // line.
    std::vector<QLine> whole;
    whole.reserve(device.size());
    for (const QLineF &l : device)
        whole.push_back(wholePixels(l));
    p->drawLines(whole.data(), int(whole.size()));
}

void Canvas::polylines(std::span<const QPolygonF> polylines, const QColor &color)
{
    QPainter *p = polylines.empty() ? nullptr : linePainter(color);
    if (!p)
        return;
    const DeviceMapping map = deviceMapping();
    // std::round sends halves away from zero, matching wholePixels.
    auto whole = [](const QPointF &d) { return QPointF(std::round(d.x()), std::round(d.y())); };
    QPainterPath path;
    for (const QPolygonF &polyline : polylines) {
        bool open = false;  // the path's current point ends the previous segment
        QPointF last;
        // Starting at index 1 means a polyline with fewer than two points adds nothing to the
        // path.
        for (qsizetype k = 1; k < polyline.size(); ++k) {
            QPointF a, b;
            // A segment lost to clipping breaks the subpath, so the next visible segment starts
            // with moveTo.
            if (!map.segment(polyline[k - 1], polyline[k], a, b)) {
                open = false;
                continue;
            }
            a = whole(a);
            b = whole(b);
            // A segment cut at its start begins a new subpath.
            if (!open || a.x() != last.x() || a.y() != last.y())
                path.moveTo(a);
            path.lineTo(b);
            last = b;
            open = true;
        }
    }
    // Everything is stroked in one call; round joins apply only between segments of the same
    // subpath.
    if (!path.isEmpty())
        p->drawPath(path);
}

void Canvas::print(const QString &text, bool newLine)
{
    const QFont f = font();
    const QFontMetricsF fm(f, paintDevice());
    // The line height in user units is taken as a difference, so the origin cancels out. For
    // example, a 14-pixel line at the default scale and 96 dpi is 210 twips.
    const double lineHeight = fromDevice(QPointF(0, fm.height())).y() - fromDevice(QPointF(0, 0)).y();
    const QStringList rows = textRows(text);
    QPainter *p = painter();
    for (int k = 0; k < rows.size(); ++k) {
        const QString &row = rows[k];
        // The position is mapped again for each row, because earlier rows have moved it.
        const QPointF at = toDevice(currentX_, currentY_);
        if (p && !row.isEmpty() && finitePoint(at)) {
            p->setFont(f);
            p->setPen(foreColor_);
            // Qt draws text at its baseline, so adding the ascent puts the current position at the
            // text's top-left corner.
            p->drawText(QPointF(at.x(), at.y() + fm.ascent()), row);
        }
        // Every row before the last starts a new line. The last row starts one only with newLine;
        // otherwise X advances by the row's width, empty rows included.
        const bool last = k == rows.size() - 1;
        if (last && !newLine) {
            currentX_ += fromDevice(QPointF(fm.horizontalAdvance(row), 0)).x() -
                         fromDevice(QPointF(0, 0)).x();
        } else {
            currentX_ = scaleLeft_;
            currentY_ += lineHeight;
        }
    }
}

double Canvas::textWidth(const QString &text)
{
    const QFontMetricsF fm(font(), paintDevice());
    double widest = 0;
    for (const QString &row : textRows(text))
        widest = std::max(widest, fm.horizontalAdvance(row));
    // The widest row in pixels is converted to user units through a difference of two mapped
    // points.
    return fromDevice(QPointF(widest, 0)).x() - fromDevice(QPointF(0, 0)).x();
}

std::function<double(const QString &)> Canvas::advanceSum()
{
    // The metrics and the cache live in shared pointers, so copies of the returned function share
    // one cache. The font and the scale are fixed at the time of this call.
    auto fm = std::make_shared<QFontMetricsF>(font(), paintDevice());
    const double perPixel = fromDevice(QPointF(1, 0)).x() - fromDevice(QPointF(0, 0)).x();
    // A value of -1 marks a character whose advance has not been measured yet.
    auto advances = std::make_shared<std::vector<double>>(256, -1.0);  // Latin-1, measured once
    return [fm, advances, perPixel](const QString &text) {
        double sum = 0;
        for (const QChar c : text) {
            if (c.unicode() < advances->size()) {
                double &a = (*advances)[c.unicode()];
                if (a < 0)
                    a = fm->horizontalAdvance(c);
                sum += a;
            } else {
                sum += fm->horizontalAdvance(c);
            }
        }
        // perPixel is the user-unit width of one device pixel and converts the pixel sum.
        return sum * perPixel;
    };
}

double Canvas::textHeight(const QString &text)
{
    const QFontMetricsF fm(font(), paintDevice());
    const double rows = double(textRows(text).size());
    // The height is the row count times the font's line height, matching how print() advances; the
    // default "A" gives one line.
    return fromDevice(QPointF(0, fm.height() * rows)).y() - fromDevice(QPointF(0, 0)).y();
}

void Canvas::paintPicture(const QImage &picture, double x, double y, double w, double h)
{
    QPainter *p = painter();
    if (!p || picture.isNull())
        return;
    // Normalizing swaps corners so that a negative w or h does not mirror the image.
    const QPointF a = toDevice(x, y), b = toDevice(x + w, y + h);
    if (!finitePoint(a) || !finitePoint(b))
        return;
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(QRectF(a, b).normalized(), picture);
}

void Canvas::cls()
{
    currentX_ = scaleLeft_;
    currentY_ = scaleTop_;
    QPainter *p = painter();
    if (!p)
        return;
    const QSize s = deviceSize();
    p->save();
    // Source mode replaces the pixels instead of blending, so a translucent background colour is
    // written as it is. The save and restore keep the mode out of later drawing.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(QPoint(0, 0), s), backColor_);
    p->restore();
}

// --- ImageCanvas ---

namespace {
QImage blankImage(QSize pixels, const QColor &back)
{
    // The image is at least 1x1, and the RGB32 format has no alpha channel.
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi: 15 twips a pixel
    image.setDotsPerMeterY(3780);
    image.fill(back);
    return image;
}
} // namespace

ImageCanvas::ImageCanvas(QSize pixels, const QColor &back)
{
    setBackColor(back);
    image_ = blankImage(pixels, back);
}

// The painter ends here while image_ still exists; the Canvas destructor, which destroys the
// painter, runs only after image_ is gone.
ImageCanvas::~ImageCanvas() { flush(); }

void ImageCanvas::resize(QSize pixels)
{
    // The size is clamped to at least 1x1. An unchanged size returns early and keeps the current
    // painter.
    pixels = pixels.expandedTo(QSize(1, 1));
    if (pixels == image_.size())
        return;
    // Painting on the old image is ended before it is copied.
    flush();
    QImage next = blankImage(pixels, backColor());
    {
        // The inner scope ends this temporary painter before the image is replaced.
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = next;
}

const QImage &ImageCanvas::image()
{
    // Flushing ensures the returned pixels include everything drawn; the next drawing call begins
    // a new painter.
    flush();
    return image_;
}

// --- DeviceCanvas ---

DeviceCanvas::~DeviceCanvas() { flush(); }

} // namespace platform
