// The drawing canvas: scales, lines landing on the expected pixels, text at the current
// position, clearing and resizing (printer pages: tests/windows/printer_canvas_test.cpp).
#include "platform/canvas.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using platform::ImageCanvas;
using platform::LineBox;

namespace {

QRgb at(ImageCanvas &c, int x, int y) { return c.image().pixel(x, y); }
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

// Number of pixels differing from white inside the rectangle.
int inkIn(ImageCanvas &c, const QRect &r)
{
    const QImage &img = c.image();
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.rect().contains(x, y) && img.pixel(x, y) != kWhite)
                ++n;
    return n;
}

} // namespace

TEST(CanvasDrawing, LineLandsOnThePixelsOfTheUserScale)
{
    ImageCanvas c(QSize(200, 100));
    c.setScale(0, 0, 20, 10);  // 10 pixels a unit
    c.line(2, 5, 18, 5, QColor(255, 0, 0));
    for (int x = 20; x <= 180; x += 20)
        EXPECT_EQ(at(c, x, 50), kRed) << x;
    EXPECT_EQ(at(c, 100, 49), kWhite);
    EXPECT_EQ(at(c, 100, 51), kWhite);
    EXPECT_EQ(at(c, 19, 50), kWhite);
    EXPECT_EQ(at(c, 181, 50), kWhite);
    EXPECT_EQ(inkIn(c, QRect(0, 0, 200, 100)), 161);
    EXPECT_EQ(c.currentX(), 18);
    EXPECT_EQ(c.currentY(), 5);

    // A scale whose y axis grows upwards.
    c.cls();
    c.setScale(0, 10, 20, 0);
    c.line(10, 1, 10, 9);
    EXPECT_EQ(at(c, 100, 90), qRgb(0, 0, 0));
    EXPECT_EQ(at(c, 100, 10), qRgb(0, 0, 0));
    EXPECT_EQ(at(c, 100, 95), kWhite);
}

TEST(CanvasDrawing, DefaultScaleIsTwips)
{
    ImageCanvas c(QSize(120, 80));
    EXPECT_DOUBLE_EQ(c.scaleWidth(), 120 * 15);
    EXPECT_DOUBLE_EQ(c.scaleHeight(), 80 * 15);
    c.line(150, 150, 1500, 150);
    EXPECT_NE(at(c, 10, 10), kWhite);
    EXPECT_NE(at(c, 100, 10), kWhite);
    EXPECT_EQ(at(c, 10, 11), kWhite);
    c.resize(QSize(240, 80));
    EXPECT_DOUBLE_EQ(c.scaleWidth(), 240 * 15);
    // A user scale keeps its numbers when the picture grows.
    c.setScale(0, 0, 100, 100);
    c.resize(QSize(300, 100));
    EXPECT_DOUBLE_EQ(c.scaleWidth(), 100);
    EXPECT_EQ(c.toDevice(50, 50), QPointF(150, 50));
    c.resetScale();
    EXPECT_DOUBLE_EQ(c.scaleWidth(), 300 * 15);
}

TEST(CanvasDrawing, BoxesWidthAndManySegments)
{
    ImageCanvas c(QSize(100, 100));
    c.setScale(0, 0, 100, 100);
    c.line(10, 10, 20, 20, QColor(0, 0, 255), LineBox::Filled);
    EXPECT_EQ(at(c, 15, 15), qRgb(0, 0, 255));
    c.line(40, 40, 60, 60, QColor(0, 255, 0), LineBox::Box);
    EXPECT_EQ(at(c, 40, 50), qRgb(0, 255, 0));
    EXPECT_EQ(at(c, 50, 50), kWhite);
    c.setDrawWidth(5);
    c.line(70, 80, 90, 80, QColor(255, 0, 0));
    EXPECT_EQ(at(c, 80, 78), kRed);
    EXPECT_EQ(at(c, 80, 82), kRed);
    EXPECT_EQ(at(c, 80, 85), kWhite);

    c.cls();
    c.setDrawWidth(1);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<QLineF> segments = {QLineF(0, 5, 99, 5), QLineF(50, -1e12, 50, 1e12),
                                          QLineF(0, inf, 10, 10), QLineF(200, 200, 300, 300)};
    c.lines(segments, QColor(255, 0, 0));
    EXPECT_EQ(at(c, 30, 5), kRed);
    EXPECT_EQ(at(c, 50, 0), kRed);
    EXPECT_EQ(at(c, 50, 99), kRed);
    EXPECT_EQ(inkIn(c, QRect(0, 0, 100, 100)), 100 + 99);
}

TEST(CanvasDrawing, PrintPlacesTheTopLeftAtTheCurrentPosition)
{
    ImageCanvas c(QSize(400, 200));
    c.setScale(0, 0, 400, 200);
    c.setFontName("Arial");
    c.setFontSize(12);
    EXPECT_EQ(QFontInfo(c.font()).family(), "Liberation Sans");
    const double h = c.textHeight("Wg");
    const double w = c.textWidth("Wg");
    EXPECT_GT(h, 12);   // 12 pt at 96 dpi is 16 pixels
    EXPECT_LT(h, 25);
    EXPECT_GT(w, 10);
    c.setCurrentX(100);
    c.setCurrentY(50);
    c.print("Wg");
    EXPECT_GT(inkIn(c, QRect(100, 50, int(w) + 1, int(h) + 1)), 20);
    EXPECT_EQ(inkIn(c, QRect(0, 0, 400, 50)), 0);        // nothing above the top
    EXPECT_EQ(inkIn(c, QRect(0, 0, 99, 200)), 0);        // nothing left of it
    EXPECT_DOUBLE_EQ(c.currentX(), 0);
    EXPECT_NEAR(c.currentY(), 50 + h, 1e-9);
    // Without a new line the position stays on the line, after the text.
    c.setCurrentX(10);
    c.setCurrentY(150);
    c.print("Wg", false);
    EXPECT_NEAR(c.currentX(), 10 + w, 1e-9);
    EXPECT_DOUBLE_EQ(c.currentY(), 150);
    c.setFontBold(true);
    EXPECT_GT(c.textWidth("Wg"), w);

    c.cls();
    EXPECT_EQ(inkIn(c, QRect(0, 0, 400, 200)), 0);
    EXPECT_EQ(c.currentX(), 0);
    EXPECT_EQ(c.currentY(), 0);
}

TEST(CanvasDrawing, ResizeKeepsTheDrawingAndClearUsesTheBackground)
{
    ImageCanvas c(QSize(50, 50), QColor(0, 0, 128));
    c.setScale(0, 0, 50, 50);
    c.line(0, 0, 49, 0, QColor(255, 0, 0));
    c.resize(QSize(80, 60));
    EXPECT_EQ(at(c, 10, 0), kRed);
    EXPECT_EQ(at(c, 70, 55), qRgb(0, 0, 128));
    c.setBackColor(QColor(255, 255, 0));
    c.cls();
    EXPECT_EQ(at(c, 10, 0), qRgb(255, 255, 0));
}

TEST(CanvasDrawing, DrawsOnAnImageOwnedElsewhere)
{
    QImage owned(100, 50, QImage::Format_RGB32);
    owned.fill(Qt::white);
    {
        platform::DeviceCanvas c(&owned);
        c.setScale(0, 0, 10, 5);
        c.line(0, 2, 10, 2, QColor(255, 0, 0));
        c.flush();
        EXPECT_EQ(owned.pixel(50, 20), kRed);
        c.line(5, 0, 5, 5, QColor(0, 0, 255));
    }  // the drawing ends with the canvas
    EXPECT_EQ(owned.pixel(50, 40), qRgb(0, 0, 255));
}

TEST(CanvasDrawing, DrawsAtAScreensPixelRatio)
{
    // The same drawing on a 100 x 50 picture at ratio 1 and on its 200 x 100 device pixels
    // at ratio 2 (an image of 192 dpi): one-pixel lines two pixels wide, text twice as tall.
    auto draw = [](double ratio) {
        QImage image(QSize(100, 50) * ratio, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(96 * ratio / 0.0254));
        image.setDotsPerMeterY(qRound(96 * ratio / 0.0254));
        image.fill(Qt::white);
        platform::DeviceCanvas c(&image);
        c.setPixelRatio(ratio);
        c.setScale(0, 0, 100, 50);
        c.line(10, 10, 90, 10, QColor(255, 0, 0));
        c.setCurrentX(10);
        c.setCurrentY(20);
        c.print("Wg");
        c.flush();
        return image;
    };
    const QImage one = draw(1), two = draw(2);
    auto redRows = [](const QImage &img, int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += img.pixel(x, y) == kRed ? 1 : 0;
        return n;
    };
    EXPECT_EQ(redRows(one, 50), 1);
    EXPECT_EQ(redRows(two, 100), 2);
    auto inkRows = [](const QImage &img) {
        int top = img.height(), bottom = -1;
        for (int y = img.height() / 3; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != kWhite && img.pixel(x, y) != kRed) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    EXPECT_NEAR(inkRows(two), 2 * inkRows(one), 2);
}
