#pragma once
// The date and time dialog: shows the program's own clock, lets the user correct it field by
// field with up-down arrows, and on OK stores the difference between the PC clock and the
// confirmed time as the clock offset. It never changes the PC clock.
//
// One instance, created hidden at start-up; its one-second clock runs from then until the
// process ends, shown or not. Each showing reads the clock afresh from the present time.
#include "core/software_clock.h"
#include "platform/bounded_array.h"
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/up_down.h"

namespace app {

class frmTimeset : public platform::Form {
    Q_OBJECT
public:
    frmTimeset();

    void Form_Load() override;
    void Form_Activate() override;
    // The close box counts as Cancel.
    void Form_QueryUnload(bool &cancel, int reason) override;

    void Timer1_Timer();
    void UpDown1_DownClick() { stepField(ClockField::Month, -1); }
    void UpDown1_UpClick() { stepField(ClockField::Month, +1); }
    void UpDown2_DownClick() { stepField(ClockField::Day, -1); }
    void UpDown2_UpClick() { stepField(ClockField::Day, +1); }
    void UpDown3_DownClick() { stepField(ClockField::Year, -1); }
    void UpDown3_UpClick() { stepField(ClockField::Year, +1); }
    void UpDown4_DownClick() { stepField(ClockField::Hour, -1); }
    void UpDown4_UpClick() { stepField(ClockField::Hour, +1); }
    void UpDown5_DownClick() { stepField(ClockField::Minute, -1); }
    void UpDown5_UpClick() { stepField(ClockField::Minute, +1); }
    void UpDown6_DownClick() { stepField(ClockField::Second, -1); }
    void UpDown6_UpClick() { stepField(ClockField::Second, +1); }
    // OK: store the offset, confirm the time, hide.
    void Command2_Click();
    // Cancel: no download unless opened from the Time Set menu; hide.
    void Command3_Click();
    // Stores the offset like OK but leaves the time unconfirmed; no command invokes it.
    void storeClockOffsetUnconfirmed();
    void noOperation() {}

    platform::Label Label9;                                    // explanation
    platform::Label Label1, Label2, Label3, Label4, Label5, Label6;  // field names
    platform::TextBox Text1, Text2, Text3, Text4, Text5, Text6;      // the six fields
    platform::UpDown UpDown1, UpDown2, UpDown3, UpDown4, UpDown5, UpDown6;
    platform::Label Label7;  // date line
    platform::Label Label8;  // time line
    platform::CommandButton Command2;  // OK
    platform::CommandButton Command3;  // Cancel
    platform::Timer Timer1;            // the one-second clock

    // The month lengths of the year read at the last load or activation, and the month
    // names of the current language (both elements 1 to 12).
    const MonthLengths &daysInMonth() const { return daysInMonth_; }
    const platform::BoundedArray<QString, 0, 12> &monthNames() const { return monthNames_; }

protected:
    void buildOnFirstShow() override;

private:
    struct Field {
        platform::TextBox &text;
        platform::UpDown &arrows;
    };
    Field field(int i);  // 0 month, 1 day, 2 year, 3 hour, 4 minute, 5 second
    void readClock();
    void stepField(ClockField which, int direction);
    void showFields();
    void storeOffset();

    MonthLengths daysInMonth_;
    platform::BoundedArray<QString, 0, 12> monthNames_;
};

} // namespace app
