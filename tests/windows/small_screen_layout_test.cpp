// On a screen with less room than the main window's smallest size (a 1920x1080 screen at
// scale factor 2 leaves 960x540), the window is laid out smaller as a whole: every control
// it shows lies within its container, clear of the others and of the graph, and every
// caption still fits its control, in each shipped language.
#include "app/forms.h"
#include "core/module1.h"
#include "files/settings_file.h"
#include "main_window/log1.h"
#include "support/available_area.h"
#include "support/caption_fit.h"
#include "support/main_window_fixture.h"
#include "support/recording_on_screen.h"
#include "support/started_main_window.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace app;

namespace {

QString where(const QWidget &w)
{
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName())
        .arg(w.x())
        .arg(w.y())
        .arg(w.width())
        .arg(w.height());
}

// The controls `container` shows (its direct children that are shown with it).
QList<const QWidget *> shownControls(const QWidget &container)
{
    QList<const QWidget *> out;
    for (const QWidget *c : container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(&container) && c->width() > 0 && c->height() > 0)
            out << c;
    return out;
}

// Controls of `container` that leave its area or overlap one another; `overlays` may lie
// over the graph `graph`.
QStringList misplaced(const QWidget &container, const QWidget *graph, const QList<const QWidget *> &overlays)
{
    QStringList out;
    const QList<const QWidget *> controls = shownControls(container);
    for (const QWidget *c : controls)
        if (!container.rect().contains(c->geometry()))
            out << where(*c) + " leaves " + where(container);
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget *a = controls[i], *b = controls[j];
            const bool overlay = (a == graph && overlays.contains(b)) || (b == graph && overlays.contains(a));
            if (!overlay && a->geometry().intersects(b->geometry()))
                out << where(*a) + " overlaps " + where(*b);
        }
    return out;
}

class SmallScreenLayout : public test_support::MainWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(SmallScreenLayout, MainWindowShrinksAsOneAndNothingOverlapsOrIsCut)
{
    const QRect area(0, 0, 960, 540);
    const test_support::AvailableArea small(area);
    ASSERT_TRUE(QFile::copy(QStringLiteral(DATA_DIR "/loglang.txt"), "loglang.txt"));
    auto stored = std::make_unique<Module1>();
    stored->commPort = Int16(1);
    stored->languageIndex = GetParam();
    stored->baudRate = 1200;
    writeSettingsFile(kSettingsFileName, *stored);
    Log1 &w = forms().Log1();
    test_support::stopTimers(w);
    test_support::showDownloadedRecording(w, 600);
    w.Label14.setCaption("100");  // the download's percentage
    QApplication::processEvents();

    EXPECT_LT(w.layoutScale(), 1);
    EXPECT_GT(w.layoutScale(), 0.5);
    // The window with its frame lies on the area.
    EXPECT_TRUE(area.contains(w.frameGeometry()))
        << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    // Its layout is no narrower or lower than the one the resize rules are made for.
    EXPECT_GE(w.ownWidthTw(), 12000 - 15);
    EXPECT_GE(w.ownHeightTw(), 10800 - 15);
    // The graph was drawn for the box it is in.
    EXPECT_EQ(w.Picture1.image().size(), w.Picture1.contentsRect().size() * w.Picture1.devicePixelRatio());

    QStringList faults = misplaced(*w.client(), &w.Picture1, {&w.Label7, &w.Shape1});
    faults << misplaced(w.Frame1, nullptr, {}) << misplaced(w.Frame2, nullptr, {});
    faults << test_support::captionMisfits(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, SmallScreenLayout, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return info.param == 1 ? std::string("English") : std::string("German");
                         });

} // namespace
namespace {

}
