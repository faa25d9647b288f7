// What the main window does for each of the 256 input-type codes, kept in a file of
// expected lines: a status header of the code (input caption, units, multiplier, range
// factor, sample width, the Function and Scale menus and their items, from both a shown
// and a hidden start), a live reading after it, the menus a redraw shows, the calibration
// keystroke, the degF command and the editor the Scale command opens.
#include "app/forms.h"
#include "main_window/log1.h"
#include "platform/form_registry.h"
#include "scale_editors/scale_editor.h"
#include "support/golden_lines.h"
#include "support/probe_logger_fixture.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace app;

namespace {

QString shown(bool visible) { return visible ? QStringLiteral("1") : QStringLiteral("0"); }

class InputTypeWindowAnswers : public test_support::ProbeLoggerTest {
protected:
    std::vector<platform::MenuItem *> menus(Log1 &w)
    {
        return {&w.mnuFunc, &w.mnudegF, &w.mnudegC, &w.func01, &w.func02, &w.func03, &w.mnuScale};
    }

    void setMenus(Log1 &w, bool visible)
    {
        for (platform::MenuItem *item : menus(w))
            item->setVisible(visible);
    }

    // Visibility of Function, degF, degC, func01..03 and Scale.
    QString menuState(Log1 &w)
    {
        QString s;
        for (platform::MenuItem *item : menus(w))
            s += shown(item->visible());
        return s;
    }

    // A header of `code` with range code 6 after a known state of everything it may leave.
    QString headerAnswers(Log1 &w, int code, bool menusShown)
    {
        Module1 &m = module1();
        setMenus(w, menusShown);
        w.Label34.setCaption(QStringLiteral("prior"));
        w.Label34.setVisible(false);
        m.currentUnits = QStringLiteral("prior");
        m.selectedMultiplier = 7;
        m.rangeCode = 9;
        QByteArray h = test_support::oneByteHeader(code);
        h[21] = 6;
        readHeader(w, h);
        return QStringLiteral("caption\"%1\"%2 units\"%3\" mult:%4 range:%5 width:%6 menus:%7")
            .arg(w.Label34.caption(), shown(w.Label34.visible()), m.currentUnits, m.selectedMultiplier.toText(),
                 m.rangeCode.toText(), m.loggerBytesPerSample.toText(), menuState(w));
    }

    QString liveAnswers(Log1 &w)
    {
        Module1 &m = module1();
        m.linkState = 3;
        w.Timer6_Timer();
        port->push(QByteArray(1, char(kAcknowledge)) + QByteArray::fromHex("4006"));
        return QStringLiteral("live range:%1 \"%2\" \"%3\"").arg(m.rangeCode.toText(), w.Label19.caption(),
                                                                 w.Label21.caption());
    }

    QString redrawMenus(Log1 &w, bool menusShown)
    {
        setMenus(w, menusShown);
        w.showGraphMenus();
        return menuState(w);
    }

    QString calibration(Log1 &w)
    {
        w.Command5.setVisible(false);
        w.Command6.setVisible(false);
        w.Form_KeyPress(17);
        return shown(w.Command5.visible()) + shown(w.Command6.visible());
    }

    QString degF(Log1 &w)
    {
        Module1 &m = module1();
        m.fahrenheit = 0;
        m.currentUnits = QStringLiteral("prior");
        w.mnudegF_Click();
        return QStringLiteral("degF:%1 \"%2\"").arg(m.fahrenheit.toText(), m.currentUnits);
    }

    // The editor the Scale command shows modally (cancelled at once), or "-". The units
    // names the editor's Cancel writes back are put back too, so no code's answers depend
    // on the codes before it.
    QString scaleEditor(Log1 &w)
    {
        const auto unitNames = module1().unitNames;
        QString opened = QStringLiteral("-");
        QTimer poll;
        auto check = [&opened](auto *probe, const char *name) {
            using T = std::remove_pointer_t<decltype(probe)>;
            if (platform::formCreated<T>() && platform::form<T>().shownModally()) {
                opened = QString::fromLatin1(name);
                platform::form<T>().Command2.click();
            }
        };
        QObject::connect(&poll, &QTimer::timeout, [&] {
            check(static_cast<input100mv *>(nullptr), "input100mv");
            check(static_cast<input10v *>(nullptr), "input10v");
            check(static_cast<input420 *>(nullptr), "input420");
            check(static_cast<custom *>(nullptr), "custom");
        });
        poll.start(1);
        w.mnuScale_Click();
        module1().unitNames = unitNames;
        return QStringLiteral("scale:") + opened;
    }
};

} // namespace

TEST_F(InputTypeWindowAnswers, EveryCodeAnswersAsRecorded)
{
    Log1 &w = start();
    QStringList lines;
    for (int code = 0; code <= 255; ++code) {
        QStringList f{QString::number(code)};
        f << headerAnswers(w, code, true) << headerAnswers(w, code, false);
        f << liveAnswers(w);
        f << QStringLiteral("redraw:%1/%2").arg(redrawMenus(w, true), redrawMenus(w, false));
        f << QStringLiteral("cal:") + calibration(w);
        f << degF(w);
        f << scaleEditor(w);
        lines << f.join(QStringLiteral(" | "));
    }
    test_support::expectGoldenLines(QStringLiteral("input_types/window_answers.txt"), lines);
}
