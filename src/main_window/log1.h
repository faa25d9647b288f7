#pragma once
// Log1: the main window and start-up window. It holds the graph, the logger's status and
// live reading, the recording's statistics and state labels, the link timers and the serial
// port, and the menus. Its handlers are spread over files by concern: log1_startup.cpp
// (load, resize, close), and the link, receiver, graph, zoom, file, printing and menu
// command files.
#include "core/awaited_reply.h"
#include "core/module1.h"
#include "core/zoom.h"
#include "platform/comm_port.h"
#include "platform/command_button.h"
#include "platform/form.h"
#include "platform/frame.h"
#include "platform/label.h"
#include "platform/menu_item.h"
#include "platform/picture_box.h"
#include "platform/progress_bar.h"
#include "platform/shape.h"
#include "platform/timer.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPrinter;

namespace platform {
class PrinterCanvas;
struct PrintOp;
} // namespace platform

namespace app {

class FunctionDialog;
struct PlotGeometry;
struct ScreenGraphInput;

class Log1 : public platform::Form {
public:
    Log1();
    ~Log1() override;

    // --- Controls ---
    platform::PictureBox Picture1;  // the graph
    platform::PictureBox Picture2, Picture3, Picture4, Picture5, Picture6;  // product pictures
    platform::Shape Shape1;         // rubber band of the zoom selection
    platform::Frame Frame1;         // link status: the connected logger
    platform::Frame Frame2;         // statistics of the displayed graph
    platform::Label Label33, Label32, Label27;  // "Max:", "Min:", "Avg:" (in Frame2)
    platform::Label Label29, Label30, Label31;  // maximum, minimum, average (in Frame2)
    platform::Label Label24, Label40;           // "Points:" and the number of readings
    platform::Label Label1;                     // present time of the software clock
    platform::Label Label13;                    // "COM 1" .. "COM 4" (in Frame1)
    platform::Label Label34;                    // input caption of the logger (in Frame1)
    platform::Label Label19, Label21;           // live reading and its units (in Frame1)
    platform::Label Label22, Label23;           // readings stored in the logger, "points"
    platform::Label Label5, Label2;             // "First data point:" and its time
    platform::Label Label11, Label3;            // "Last data point:" and its time
    platform::Label Label4, Label6;             // recording rate: number and unit
    platform::Label Label7;                     // other-logger warning (inside the graph)
    platform::Label Label8, Label28;            // product name
    platform::Label Label14, Label17;           // transfer progress and "%"
    platform::Label Label15;                    // busy and status text, coloured
    platform::Label Label16;                    // save state, coloured
    platform::Label Label18;                    // file name of an opened recording
    platform::Label Label9, Label10, Label12, Label25;  // cursor read-out: time, value, units, date
    platform::Label Label26;                    // length of the last received data block
    platform::Label Label35;                    // "*" after a baud switch
    platform::Label Label20, Label36;           // not used
    platform::CommandButton Command1;           // "update"
    platform::CommandButton Command2;           // "Unzoom"
    platform::CommandButton Command3;           // "Annotate"
    platform::CommandButton Command5, Command6; // "High Cal", "Low Cal"
    platform::ProgressBar ProgressBar1;
    platform::CommPort MSComm1;
    platform::Timer Timer1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer8, Timer9, Timer10;

    // --- Menus, in menu-bar order ---
    platform::MenuItem mnuFile, mnuSaveTXT, mnuOpen, line1, mnuPGraph, mnuPData, mnuGClip, line2,
        mnuScaling, mnu420sca, mnu100sca, mnu10sca, line3, mnuLang, line4, mnuExit;
    platform::MenuItem mnuSetTime;
    platform::MenuItem mnuDownload;
    platform::MenuItem mnuPort;
    platform::MenuItem mnuFunc, mnulineb, mnudegF, mnudegC, func01, func02, func03;
    platform::MenuItem mnuScale;
    platform::MenuItem mnuDate, mnuUsa, mnuEur;
    platform::MenuItem space6, space8;
    platform::MenuItem mnuHelp, mnuHelpCont, mnuHelpIndex, lines, mnuHelpAbout;

    // --- Form-level fields that start-up fills ---
    QString fullDateTimeFormat, shortDateTimeFormat, dateFormat, timeFormat, minuteFormat, hourFormat;
    QString dateOrderTag;
    Dynamic printFontName, graphFontName;
    Dynamic printFontSize, printTitleFontSize;
    Dynamic labelFontSize, titleFontSize, headerFontSize;
    Flag frameCaptionShown = 0;
    // Link and connected logger (the window's own): a logger answers; its number from the
    // last status header; the number last written into Frame1's caption.
    Flag linkUp = 0;
    Dynamic headerLoggerNumber;
    Dynamic frameLoggerNumber;
    // The application's help file (set at start-up and by the language texts).
    QString applicationHelpFile;

    // --- Serial link (log1_link.cpp, log1_receiver.cpp): the receiver's phase in each link
    // state (0 awaiting the acknowledge byte, 1 the block), unanswered header requests, the
    // pending download ---
    Flag livePhase = 0, headerPhase = 0, transferPhase = 0;
    Int16 headerRetries = 0;
    Flag headerDone = 0;
    Flag downloadRequested = 0;
    Dynamic stateTicks;
    Dynamic expectedBytes;
    QByteArray blockStart;  // bytes of the reply after the acknowledge byte, taken so far
    AwaitedReply awaitedReply;  // the one request out, whose reply is still to come

    // --- Connected logger: what the last status header says, pending until a complete
    // memory block commits it (log1_receiver.cpp) ---
    Dynamic pendingCapacity, sampleCounter, pendingRescaleCount, pendingStartAddress, pendingReadings;
    BoundedArray<Dynamic, 0, 6> pendingPositions;
    BoundedArray<Dynamic, 4, 11> positionBytes;  // header bytes 4..11 of the last one-byte-layout header
    BoundedArray<Int16, 0, 8> headerFlagBits;
    Dynamic elapsedDays;
    Dynamic recordingStart, pendingEndTime, pendingInterval;
    Dynamic liveRaw;

    // --- Recording (the window's own part): the readings on screen, elements 1..readingCount,
    // and the memory image of the last download with the header values committed with it ---
    BoundedArray<Dynamic, 0, 16384> values;  // a number, or empty for a reading without value
    BoundedArray<double, 0, 16384> times;    // date serials
    QByteArray rawData;                      // the received block with two blanks appended
    Dynamic recordingCapacity, rescaleCount, startAddress, recordedReadings;
    BoundedArray<Dynamic, 0, 6> rescalePositions;
    Dynamic recordingEndTime, recordingInterval;
    // The input type the recording was downloaded (or opened) with: a rebuild converts with
    // it, and the function, unit and scale commands re-convert only a recording of the
    // connected logger's type.
    Dynamic recordingInputType;
    QString openFileName;                    // the file a recording was opened from
    // The recording file (log1_recording_file.cpp): the path Save As writes, and 1 while
    // Open shows its dialog again after a failed read (no unsaved-recording question then).
    QString saveFileName;
    Dynamic openRetrying;
    // The name last chosen in the open and save dialogs, offered again by the next one.
    QString dialogFileName;

    // --- ShownWindow (the window's own part): the displayed readings, 1..shownCount ---
    BoundedArray<Dynamic, 0, 16384> shownValues;
    BoundedArray<double, 0, 16384> shownTimes;
    Flag zoomed = 0;

    // --- Zoom (log1_zoom.cpp): the first and last reading the band of the last drag held,
    // the values where the drag started and ended, where (and at which time) it started on
    // the picture, a drag under way, and the displayed window a zoom selects from ---
    int zoomStart = 1, zoomEnd = 1;
    double selectionValue1 = 0, selectionValue2 = 0;
    double bandAnchorX = 0, bandAnchorY = 0, bandAnchorTime = 0;
    Flag bandActive = 0;
    BoundedArray<Dynamic, 0, 16384> zoomBackupValues;
    BoundedArray<double, 0, 16384> zoomBackupTimes;

    // --- Graph geometry and scales left by the last redraw, in Picture1's scale units;
    // the zoom, the cursor read-out and Print Graph work with them (log1_graph.cpp) ---
    double plotLeft = 0, plotWidth = 0, plotTop = 0, plotHeight = 0;
    double plotRightMargin = 0, plotBottomMargin = 0;
    double axisMin = 0, axisMax = 0;  // data range of the value axis (a zoom sets it)
    double axisStep = 0, axisLow = 0, axisHigh = 0;
    int axisStepCount = 0;
    QString axisFormat;
    double gridSeconds = 0, gridDays = 0, gridStart = 0, gridEnd = 0;
    int gridSubdivisions = 1;
    QString gridLabelFormat;
    // 1 while Picture1 shows the displayed readings: the last redraw drew them (a redraw of
    // two readings or fewer clears the picture and sets 0).
    Flag graphDrawn = 0;
    // Whether Picture1 shows nothing: a redraw with nothing to draw then has nothing to clear
    // there (at start-up, say).
    bool pictureBlank = true;

    // --- Start-up, layout and shut-down (log1_startup.cpp) ---
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool &cancel, int reason) override;
    void mnuExit_Click();

    // --- Serial link and receiver ---
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void Timer8_Timer();
    void Timer9_Timer();
    void Timer10_Timer();
    void MSComm1_OnComm();
    void mnuDownload_Click();
    void Command1_Click();
    void mnuPort_Click();
    void mnuSetTime_Click();
    void Command5_Click();
    void Command6_Click();
    void Form_KeyPress(int keyAscii) override;
    // Start, end, interval and rate of the connected logger's recording (log1_receiver.cpp).
    void showRecordingTimes();
    // The probe-definition file, the Function menu's set items and the recall of a probe
    // logger's function (log1_probes.cpp).
    void loadProbeTables();
    // The temperature check marks; the menus of the input type (log1_units_dates.cpp).
    void showTemperatureUnitChecks();
    void showMenusForInputType();
    // True while the recording on screen is a complete download of the logger that answers
    // now, with the input type it was downloaded with: only then may the function and unit
    // commands convert it again.
    bool recordingFollowsConnectedLogger() const;

    // --- Graph, zoom and cursor ---
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void Picture1_Click();
    void Command2_Click();
    void redrawGraph();
    void showSavedState(bool saved);
    // Shows the Function and Scale menus that the connected logger's input type offers (the
    // end of a redraw and of a print command); hides neither.
    void showGraphMenus();
    // The plot rectangle and scales the last redraw left.
    PlotGeometry plotGeometry() const;
    void showDisplayedFigures(int count);
    // The busy pointer, and the menus that must not run during a transfer or a redraw (File,
    // Time Set, Download, Date Frmt, Help, Port) disabled; or the end of that state.
    void setBusy(bool busy);
    // Conversion of one raw reading with the connected logger's settings (log1_readings.cpp).
    Dynamic convertReading(const Dynamic &raw, const Dynamic &inputType, const Dynamic &rangeFactor);
    // The recording and the displayed window rebuilt from the memory image (log1_readings.cpp).
    void rebuildReadings();

    // --- Commands of the menus ---
    void Command3_Click();
    // After a changed description: the graph redrawn with it, the recording unsaved.
    void markDescriptionChanged();
    void mnuSaveTXT_Click();
    void mnuOpen_Click();
    void mnuPGraph_Click();
    void mnuPData_Click();
    void mnuGClip_Click();
    void mnu420sca_Click();
    void mnu100sca_Click();
    void mnu10sca_Click();
    void mnuLang_Click();
    void mnudegF_Click();
    void mnudegC_Click();
    void func01_Click();
    void func02_Click();
    void func03_Click();
    void mnuScale_Click();
    void mnuUsa_Click();
    void mnuEur_Click();
    void mnuHelpCont_Click();
    void mnuHelpIndex_Click();
    void mnuHelpAbout_Click();
    // Reports a help viewer that ended before it could take a page.
    void watchHelpViewer();

    // --- Settings and language ---
    void loadSettings();
    void openDefaultPort();
    void applyLanguage();

private:
    // The graph (log1_graph.cpp): what its drawing is built from, and the drawing played
    // onto Picture1.
    ScreenGraphInput screenGraphInput(int count) const;
    void playGraph(std::span<const platform::PrintOp> ops);

    // Zoom and the recording file (log1_zoom.cpp, log1_recording_file.cpp).
    void applyZoom();
    std::optional<BandReadings> shownReadingsInBand(double t1, double t2) const;
    // The cursor read-out (date, time, value, units) goes when the pointer leaves the graph
    // and when the graph shows other readings: it would name a place no longer under it.
    void hideCursorReadout();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void writeRecording();
    enum class ReadOutcome { Shown, OpenAgain, End };
    ReadOutcome readRecording(const QString &path);

    void placeControls();
    // The resize rules: the graph and the controls below it placed for the window's size.
    void placeForWindowSize();
    void buildMenus();
    void connectHandlers();
    // Start-up step 19: asks for the language while none is valid.
    void askForLanguage();
    // Shut-down: the settings file, whatever happens to the write; a failure is reported. A
    // settings file that start-up did not read completely is kept first, under the first
    // free backup name (logger1.ini.bak, .bak2, ...).
    void writeSettingsAtExit();
    bool settingsFileRead_ = false;
    // A recording is on screen that is neither saved nor opened from a file.
    bool recordingUnsaved() const;
    // The exit question for an unsaved recording; true for OK.
    bool confirmDiscardRecording();
    // Ends the process with `code`, closing the serial port first: its lock file goes with
    // it, so the device is free for other programs at once and the next start finds no lock.
    // The help viewer ends with it.
    void endProgram(int code);

    // Probe loggers and units (log1_probes.cpp, log1_units_dates.cpp).
    void probeFileMissing();
    void probeFunctionUnusable();
    // Stores the function in force into the recall table without a logger number; no
    // command invokes it.
    void storeFunctionSlot();
    void chooseFunction(FunctionDialog &dialog);
    void setTemperatureUnit(int fahrenheit);
    void setDateOrder(bool us);
    // The recording rebuilt from its memory image with the units in force, its statistics
    // recomputed, marked unsaved when its values change, and the graph redrawn: the one
    // re-conversion of the Scale, function and unit commands.
    void reconvertRecording(bool valuesChange = true);
    // The recording on screen differs from any saved file: "Data not saved" on yellow, and
    // Save As enabled.
    void showNotSaved();
    // Maximum, minimum and average of the whole recording (log1_readings.cpp).
    void computeRecordStatistics();

    // Serial link (log1_link.cpp, log1_receiver.cpp).
    void sendRequest(char letter);
    void useBaud1200();
    void useBaud4800();
    QString loggerCaption() const;
    void showPortLabel();
    bool takeAcknowledge();
    bool awaitBlock(int length);
    QByteArray takeBlock();
    // Bytes that answer no request of the present link state.
    void dropStrayBytes();
    // Gives up a reply the logger has been silent on for too long, and ends the reply awaited.
    void checkAwaitedReply();
    void endAwaitedReply();
    QByteArray readReply();
    void receiveLive();
    void liveReadingComplete();
    void receiveHeader();
    void headerComplete();
    void receiveBlock();
    // The memory block's bytes as they come: awaited until the block has its length, then
    // held until the line goes quiet (committed at once when the transfer is cut to the
    // receive buffer, where bytes beyond it are expected).
    void blockArrived();
    int transferLength() const;
    bool blockHeld() const;
    // On each Timer2 tick while a block is held: commits it once the line has stayed quiet
    // for a whole tick; a block followed by more bytes than the memory holds was not framed
    // as the logger sent it (stray bytes before its acknowledge) and is not committed.
    void settleHeldBlock();
    void misframedBlock();
    void blockComplete();
    int quietTicks_ = 0;        // Timer2 ticks without a byte while a block is held
    int misframedBlocks_ = 0;   // mis-framed blocks in a row of the download asked for
    // Asks for the status header and the memory again, without the unsaved-data question.
    void restartTransfer();
    // No reply is being taken, and the status header is to be read again.
    void clearReceiverPhases();
    // A complete status header came: the link is up at this rate and goes back to idle.
    void loggerAnsweredHeader();
    // The "Be Careful" message of a thermistor logger re-scaled more than four times.
    void showManyRescalingsWarning();
    bool manyRescalingsShown_ = false;
    // A status header of a sample width no layout decodes (input type 128 and above).
    void unconvertibleHeader(const QByteArray &bytes);
    Dynamic unconvertibleSaidFor_;  // the logger number it was last said for
    // A transfer that failed: drops the pending download and gives the menus back; the
    // recording on screen stays as it was, with its save state.
    void dropTransfer();
    // The same for a logger that is gone, and shows the link as down.
    void dropLink();
    // A transfer that will not complete: the recording on screen is again the complete one
    // (or none) it was before, with the Save As state it had.
    void restoreBeforeTransfer();
    bool downloadCommandRunning_ = false;

    // Printing (log1_print.cpp): the printer chosen in the print dialog stays chosen for
    // the next print; the frame around both print commands.
    QPrinter &printer();
    void printDocument(int dialogTitleRow,
                       const std::function<std::vector<platform::PrintOp>(platform::PrinterCanvas &)> &layout);
    std::unique_ptr<QPrinter> printer_;
    // What a transfer changed when it began, restored when it fails.
    struct BeforeTransfer {
        Dynamic downloadProgress;
        bool saveEnabled = false;
        Dynamic dataSaved;
        QString savedCaption;  // Label16: "Data saved" or not, and whether shown
        QColor savedColor;
        bool savedShown = false;
    };
    std::optional<BeforeTransfer> beforeTransfer_;
};

// The product pictures: a data logger drawn in one of five finishes (variant 2..6).
QImage productPicture(int variant, QSize size);

} // namespace app
