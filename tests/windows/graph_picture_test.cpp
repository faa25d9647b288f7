// The main window's graph compared pixel for pixel with reference pictures in
// tests/fixtures/graph: a usual curve, a dense full memory, a zoom that cuts the curve, a flat
// recording over days in US order and an rms recording at its limit. A change to how the
// graph is built or drawn must leave these pictures as they are; a dark desktop theme does
// not change them either (the graph has fixed colours).
//
// QUORVANE_WRITE_GRAPH_PICTURES=1 writes the references instead of comparing (only after
// looking at the pictures and deciding that the new ones are right).
#include "core/module1.h"
#include "main_window/log1.h"
#include "platform/scripted_interaction.h"
#include "support/available_area.h"
#include "support/graph_window.h"
#include "support/pixel_compare.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace app;

namespace {

// The picture box at the size it has in the laid-out window (1200 x 900).
const QSize kPictureSize(1140, 558);

struct PictureCase {
    const char *name;
    std::function<void(Log1 &)> show;
};

const PictureCase kCases[] = {
    {"sine_300", [](Log1 &w) { showTemperatureReadings(w, 300, [](int i) { return 20 + 10 * std::sin(i / 10.0); }, 1); }},
    {"dense_16384",
     [](Log1 &w) {
         showTemperatureReadings(w, 16384, [](int i) { return 20 + 15 * std::sin(i / 700.0) + ((i * 7919) % 13) / 8.0; },
                      1.0 / 6);
     }},
    {"zoom_cut",
     [](Log1 &w) {
         showTemperatureReadings(w, 2000, [](int i) { return 20 + 10 * std::sin(i / 40.0) + (i % 7) * 0.3; }, 1);
         w.zoomed = 1;
         w.axisMin = 18;
         w.axisMax = 22;
     }},
    {"flat_days_us",
     [](Log1 &w) {
         showTemperatureReadings(w, 400, [](int) { return 20.0; }, 30);
         w.dateOrderTag = "US";
         w.shortDateTimeFormat = "m/d/yy hh:mm:ss am/pm";
     }},
    {"rms_limit",
     [](Log1 &w) {
         showTemperatureReadings(w, 120, [](int i) { return i % 17 == 0 ? 600.0 : 200 + 150 * std::sin(i / 9.0); }, 5);
         module1().displayUnitCode = 7;
         module1().dataMultiplier = 2;
         module1().displayUnits = "A rms";
     }},
};

QString referencePath(const char *name)
{
    return QStringLiteral(FIXTURES_DIR "/graph/%1.png").arg(QLatin1String(name));
}

QImage drawCase(const PictureCase &c)
{
    resetModule1();
    platform::ScriptedInteraction ui;
    platform::setInteraction(&ui);
    QImage picture;
    {
        // The reference pictures are drawn at the layout's full size.
        const test_support::AvailableArea roomy(test_support::kRoomyArea);
        Log1 w;
        setGraphStartUpFormats(w);
        // The inner area at that size, inside the box's frame.
        w.Picture1.resize(kPictureSize + w.Picture1.size() - w.Picture1.contentsRect().size());
        c.show(w);
        w.redrawGraph();
        picture = w.Picture1.image().convertToFormat(QImage::Format_RGB32);
    }
    platform::setInteraction(nullptr);
    resetModule1();
    return picture;
}

} // namespace

TEST(GraphPicture, DrawsTheReferencePictures)
{
    const bool write = qEnvironmentVariableIntValue("QUORVANE_WRITE_GRAPH_PICTURES") == 1;
    for (const PictureCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage drawn = drawCase(c);
        ASSERT_EQ(drawn.size(), kPictureSize);
        if (write) {
            QDir().mkpath(QStringLiteral(FIXTURES_DIR "/graph"));
            ASSERT_TRUE(drawn.save(referencePath(c.name)));
            continue;
        }
        const QImage reference = QImage(referencePath(c.name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull()) << "no reference picture " << referencePath(c.name).toStdString();
        ASSERT_EQ(reference.size(), drawn.size());
        const int differing = differingPixels(drawn, reference);
        EXPECT_EQ(differing, 0);
        if (differing != 0)
            drawn.save(QDir::temp().filePath(QStringLiteral("graph_%1_drawn.png").arg(QLatin1String(c.name))));
    }
}

TEST(GraphPicture, DarkThemeLeavesTheGraphDarkOnWhite)
{
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(40, 40, 40));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(220, 220, 220));
    QApplication::setPalette(dark);
    const QImage drawn = drawCase(kCases[0]);
    QApplication::setPalette(before);
    const QImage reference = QImage(referencePath(kCases[0].name)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), drawn.size());
    EXPECT_EQ(differingPixels(drawn, reference), 0);
}
