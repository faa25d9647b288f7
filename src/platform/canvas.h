#pragma once
// A drawing surface with the picture box's model: a user coordinate scale, lines in the
// foreground colour (optionally as a box), text printed at the current position with its
// top-left corner there, fonts by name, size and weight, a line width in device pixels,
// and clearing to the background colour. One interface, two targets: a persistent image
// (shown by a window, copied to the clipboard) and the pages of a printer.
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QPainter>
#include <QString>
#include <functional>
#include <memory>
#include <span>


namespace platform {

enum class LineBox { None, Box, Filled };

class Canvas {
public:
    Canvas();
    virtual ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // --- Scale: user coordinates of the drawing area ---
    // Scale (x1, y1)-(x2, y2): (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    void setScale(double x1, double y1, double x2, double y2);
    // Back to the default scale: twips (1440 a logical inch) from the top-left corner.
    void resetScale();
    double scaleLeft() const;
    double scaleTop() const;
    double scaleWidth() const;
    double scaleHeight() const;
    void setScaleWidth(double w);
    void setScaleHeight(double h);

    // --- Drawing state ---
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    QString fontName() const { return fontName_; }
    void setFontName(const QString &name) { fontName_ = name; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double points) { fontSize_ = points; }
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool bold) { fontBold_ = bold; }
    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor &c) { foreColor_ = c; }
    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor &c) { backColor_ = c; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    // Device pixels per pixel of the draw width (an image at the screen's pixel ratio): lines
    // are drawn that many times as wide, rounded to whole pixels.
    void setPixelRatio(double ratio) { pixelRatio_ = ratio > 0 ? ratio : 1; }
    // The font that text is drawn with ("Arial" is drawn with its metric twin Liberation Sans).
    QFont font() const;

    // --- Drawing ---
    // Line (x1, y1)-(x2, y2) in the foreground colour or `color`; as a box or a filled box
    // with the two points as opposite corners. The current position moves to (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, const QColor &color,
              LineBox box = LineBox::None);
    // Many separate segments (user coordinates) in one colour; the current position is kept.
    void lines(std::span<const QLineF> segments, const QColor &color);
    // Polylines (user coordinates) in one colour, stroked as one path with round joins; each
    // point lands on the device pixel nearest to it. The current position is kept.
    void polylines(std::span<const QPolygonF> polylines, const QColor &color);
    // Prints `text` with its top-left corner at the current position. With `newLine` the
    // position then moves to the scale's left edge on the next text line; without it, to
    // the end of the text on the same line. Line breaks in `text` start new text lines.
    void print(const QString &text, bool newLine = true);
    // The size of a text as print() lays it out: its widest line, its lines' height.
    double textWidth(const QString &text);
    double textHeight(const QString &text = QStringLiteral("A"));
    // A measure of one-line texts in the current font for many texts: the sum of the
    // characters' advances, each character measured once, without shaping. Kerning is left
    // out, so where the font tightens a pair the measure is a little wider than print()
    // draws the text.
    std::function<double(const QString &)> advanceSum();
    // Draws an image into the rectangle (x, y, w, h) of user coordinates.
    void paintPicture(const QImage &picture, double x, double y, double w, double h);
    // Clears the drawing area to the background colour; the current position goes to the
    // top-left corner of the scale.
    void cls();

    // --- Coordinates ---
    QPointF toDevice(double x, double y);
    QPointF fromDevice(const QPointF &p);
    // Size of the drawing area in device pixels.
    QSize deviceSize();

    // Ends the painting begun by the drawing calls (the next call begins again). False when
    // the device reports that the painting could not be finished.
    bool flush();

protected:
    virtual QPaintDevice *paintDevice() = 0;
    // Called with the painter freshly begun on the device.
    virtual void painterBegun(QPainter &) {}
    QPainter *painter();
    bool painting() const { return painter_ != nullptr; }

private:
    struct DeviceMapping;
    // User coordinates to device pixels, with the area beyond which lines are cut.
    DeviceMapping deviceMapping();
    // The painter set for aliased lines in `color`; null when the device cannot paint.
    QPainter *linePainter(const QColor &color);
    double logicalDpiX();
    double logicalDpiY();
    void drawDeviceLine(QPainter &p, QPointF a, QPointF b);
    QPen pen(const QColor &color) const;

    bool userScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;
    double currentX_ = 0, currentY_ = 0;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    QColor foreColor_ = Qt::black;
    QColor backColor_ = Qt::white;
    int drawWidth_ = 1;
    double pixelRatio_ = 1;
    std::unique_ptr<QPainter> painter_;
};

// The persistent image of a picture box: what is drawn stays until it is cleared, and the
// window shows and the clipboard copies it.
class ImageCanvas : public Canvas {
public:
    explicit ImageCanvas(QSize pixels = QSize(1, 1), const QColor &back = Qt::white);
    ~ImageCanvas() override;
    // New size in pixels: the drawing is kept at the top-left, new area in the background colour.
    void resize(QSize pixels);
    QSize size() const { return image_.size(); }
    // The image as drawn so far.
    const QImage &image();

protected:
    QPaintDevice *paintDevice() override { return &image_; }

private:
    QImage image_;
};

// Drawing on a device that someone else owns (a picture box's image, a printer page that
// other code manages). The device must outlive the canvas or flush() must end the drawing
// before the device changes.
class DeviceCanvas : public Canvas {
public:
    explicit DeviceCanvas(QPaintDevice *device) : device_(device) {}
    ~DeviceCanvas() override;

protected:
    QPaintDevice *paintDevice() override { return device_; }

private:
    QPaintDevice *device_;
};

} // namespace platform
