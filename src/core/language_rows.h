#pragma once
// The rows of the language file that the program shows, by name. Each row holds one text
// in every language; Module1::langText(row) gives it in the current one.

namespace app {

// About box, edition 1.
inline constexpr int kRowProductName = 1;            // the program's name
inline constexpr int kRowAboutMaker = 3;             // who makes it
inline constexpr int kRowAboutProgram = 4;           // what the program is
inline constexpr int kRowAboutPurpose = 5;           // what it is for
inline constexpr int kRowAboutEdition = 6;           // this edition
inline constexpr int kRowAboutRegion = 7;            // where it is sold
inline constexpr int kRowAboutContact = 8;           // how to reach the makers

// Description dialog.
inline constexpr int kRowGraphTitle = 12;            // "Graph Title:"
inline constexpr int kRowGraphDescription = 13;      // "Graph Description": the dialog's caption and heading
inline constexpr int kRowDescriptionNote = 14;       // what the description is kept for
inline constexpr int kRowIdent = 15;                 // "Ident:"
inline constexpr int kRowLocation = 16;              // "Location:"

// Main window: labels, menus, statistics frame.
inline constexpr int kRowFirstPoint = 17;            // "First data point:"
inline constexpr int kRowLastPoint = 18;             // "Last data point:"
inline constexpr int kRowPoints = 19;                // "Points"
inline constexpr int kRowFileMenu = 20;              // "&File", also the editors' File menu
inline constexpr int kRowSaveTxt = 21;               // "Save As .TXT"
inline constexpr int kRowOpen = 22;                  // "Open"
inline constexpr int kRowPrintGraph = 23;            // "Print Graph" menu item
inline constexpr int kRowPrintData = 24;             // "Print Data" menu item
inline constexpr int kRowGraphToClipboard = 25;      // "Graph to Clipboard"
inline constexpr int kRowScaling = 26;               // "Scaling"
inline constexpr int kRowScaling420 = 27;            // "4 to 20 mA"
inline constexpr int kRowScaling100mV = 28;          // "0 to 100 mV"
inline constexpr int kRowScaling10V = 29;            // "0 to 10 V"
inline constexpr int kRowExit = 30;                  // "Exit"
inline constexpr int kRowTimeSetMenu = 31;           // "&Time Set"
inline constexpr int kRowDownloadMenu = 32;          // "&Download"
inline constexpr int kRowPortMenu = 33;              // "&Port"
inline constexpr int kRowFunctionMenu = 34;          // "Fu&nction"
inline constexpr int kRowDegF = 35;                  // "degF"
inline constexpr int kRowDegC = 36;                  // "degC"
inline constexpr int kRowScaleMenu = 37;             // "&Scale"
inline constexpr int kRowDateFormatMenu = 38;        // "Date Fr&mt"
inline constexpr int kRowDateUsa = 39;               // "USA"
inline constexpr int kRowDateEurope = 40;            // "Europe"
inline constexpr int kRowHelpMenu = 41;              // "&Help"
inline constexpr int kRowHelpContents = 42;          // "Contents"
inline constexpr int kRowHelpSearch = 43;            // "Search"
inline constexpr int kRowAbout = 44;                 // "About": the menu item and the about box's caption
inline constexpr int kRowDisplayedGraph = 45;        // "Displayed Graph": the statistics frame
inline constexpr int kRowMax = 46;                   // "Max:"
inline constexpr int kRowMin = 47;                   // "Min:"
inline constexpr int kRowAverage = 48;               // "Avg:"
inline constexpr int kRowUnzoom = 49;                // "Unzoom"
inline constexpr int kRowAnnotate = 50;              // "Annotate"
inline constexpr int kRowUpdate = 51;                // "update"

// Messages and status texts of the main window.
inline constexpr int kRowNotRecordingFile = 53;      // the file is not a logger recording
inline constexpr int kRowSorry = 54;                 // "Sorry": the title of every notice that something could not be done
inline constexpr int kRowRecordingNotFound = 55;     // the recording file does not exist
inline constexpr int kRowRecordingNotReadable = 56;  // the recording is damaged or incomplete
inline constexpr int kRowDrawingGraph = 57;          // "Drawing graph"
inline constexpr int kRowStart = 58;                 // "Start: " before the first reading's time on the graph
inline constexpr int kRowPortNotAvailable = 59;      // the serial port cannot be opened
inline constexpr int kRowSaved = 62;                 // "Data saved"
inline constexpr int kRowPerHour = 63;               // "per hour"
inline constexpr int kRowPerDay = 64;                // "per day"
inline constexpr int kRowReadingStatus = 65;         // "Reading logger status"
inline constexpr int kRowTransferring = 66;          // "Transferring data"
inline constexpr int kRowNotSaved = 67;              // "Data not saved"
inline constexpr int kRowChooseFunction = 71;        // a probe logger needs a function first
inline constexpr int kRowNoFunctionChosen = 72;      // "No function chosen": its title
inline constexpr int kRowDiscardOnDownload = 73;     // unsaved data: download anyway?
inline constexpr int kRowWarning = 74;               // "Warning": the title of every question that may lose data
inline constexpr int kRowDiscardOnOpen = 76;         // unsaved data: open a file anyway?
inline constexpr int kRowFileNotFound = 77;          // "File does not exist"
inline constexpr int kRowPrintDataTitle = 79;        // "Print Data": the print dialog's title
inline constexpr int kRowPrintDescriptionQuestion = 82;// print the ident, location and description too?
inline constexpr int kRowPrintGraphTitle = 83;       // "Print Graph": the print dialog's title
inline constexpr int kRowPrinting = 84;              // "Printing"
inline constexpr int kRowNoAnswer = 86;              // the logger does not answer
inline constexpr int kRowCheckCable = 87;            // check the cable and the logger's switch
inline constexpr int kRowOtherLogger = 89;           // not the logger whose data is shown
inline constexpr int kRowNoLogger = 90;              // "No logger connected"

// Port dialog.
inline constexpr int kRowPortPrompt = 91;            // select the port of the logger
inline constexpr int kRowPortSelection = 92;         // "PORT SELECTION"

// Date and time dialog.
inline constexpr int kRowClockNote = 94;             // why the program needs the right time
inline constexpr int kRowSetDateTime = 95;           // "Set Date and Time"
inline constexpr int kRowMonth = 96;                 // "Month:"
inline constexpr int kRowDay = 97;                   // "Day:"
inline constexpr int kRowYear = 98;                  // "Year:"
inline constexpr int kRowHour = 99;                  // "Hour:"
inline constexpr int kRowMinutes = 100;              // "Minutes:"
inline constexpr int kRowSeconds = 101;              // "Seconds:"
inline constexpr int kRowJanuary = 102;              // "January"; the other months follow in order

// Print and save options, common buttons.
inline constexpr int kRowPrintOptions = 116;         // "Print Options"
inline constexpr int kRowEntireRecord = 117;         // "Entire Record"
inline constexpr int kRowDisplayedGraphOnly = 118;   // "Displayed Graph Only"
inline constexpr int kRowCancel = 119;               // "Cancel"
inline constexpr int kRowOk = 120;                   // "OK"
inline constexpr int kRowSaveOptions = 121;          // "Save Options"

// Scale editors.
inline constexpr int kRowProfileEntry = 122;         // "PROFILE ENTRY"
inline constexpr int kRowKeepsExistingData = 123;    // "Will not affect existing data"
inline constexpr int kRowNot10VProfile = 124;        // not a valid 0-10 V profile
inline constexpr int kRowSaveProfileQuestion = 126;  // "Would you like to save this profile?"
inline constexpr int kRowSaveForFutureUse = 127;     // "Save for future use": its title
inline constexpr int kRowNotValidProfile = 132;      // not a valid profile, for every editor but the 0 to 10 V one

// Later rows.
inline constexpr int kRowLanguage = 141;             // "Language": the menu item and the language dialog's caption
inline constexpr int kRowPortNoLogger = 142;         // "No Logger": the port dialog's choice
inline constexpr int kRowDiscardOnExit = 143;        // unsaved data: exit anyway?
inline constexpr int kRowFileExists = 144;           // the file exists: replace it?
inline constexpr int kRowPrintMax = 145;             // "Max: " on paper
inline constexpr int kRowPrintLoggerNumber = 146;    // "Logger No: " on paper
inline constexpr int kRowPrintMin = 147;             // "Min: " on paper
inline constexpr int kRowPrintAverage = 148;         // "Avg: " on paper
inline constexpr int kRowPrintPoints = 149;          // "Points: " on paper
inline constexpr int kRowPrintQuestionTitle = 150;   // "Print Graph": the title of the description question
inline constexpr int kRowLoggerPrefix = 151;         // "Logger" before the logger's number in the link frame
inline constexpr int kRowLoggerSuffix = 152;         // " connected" after it
inline constexpr int kRowUnits = 153;                // "UNITS"
inline constexpr int kRowClearAll = 154;             // "Clear All"
inline constexpr int kRowClose = 155;                // "Close"
inline constexpr int kRowSave = 156;                 // "Save"
inline constexpr int kRowPrint = 157;                // "Print"
inline constexpr int kRowChoosePortAgain = 158;      // "Then choose the port again."
inline constexpr int kRowLoggerNotFound = 159;       // "Logger not found": the title of the no-answer notice
inline constexpr int kRowScaleEditorInEntry = 160;   // Scale while its editor is open from File > Scaling
inline constexpr int kRowNoNewFileInFolder = 161;    // why a save in a folder where no file can be created failed
inline constexpr int kRowSettingsNotWritten = 162;   // the settings could not be written at exit
inline constexpr int kRowSettingsKept = 163;         // the settings start-up could not use are kept in a copy
inline constexpr int kRowHelpPageRefused = 164;      // a help file larger than the help viewer shows
inline constexpr int kRowFileNotWritten = 165;       // a file could not be written (the reason follows)
inline constexpr int kRowPrintOpenFailed = 166;      // printing failed: the printer or the output file could not be opened
inline constexpr int kRowNoNewFileForNewName = 167;  // as 161, for a name that no file had: no old file to keep
inline constexpr int kRowFileTooLarge = 168;         // why a write failed: the file would pass the file-size limit
inline constexpr int kRowLanguageFileUnread = 169;   // the language file could not be read at start-up
inline constexpr int kRowHelpViewerNotStarted = 170; // the help viewer program could not be started (the reason follows)
inline constexpr int kRowHelpFileNotNamed = 171;     // no help file is named for the current language
inline constexpr int kRowHelpFileRefused = 172;      // the help file named is not acceptable (%1: its quoted name)
inline constexpr int kRowHelpFileMissing = 173;      // the help file named is in neither folder (%1: its quoted name)
inline constexpr int kRowHelpViewerStartTime = 174;  // the help viewer did not start in time (%1: seconds)
inline constexpr int kRowHelpViewerExitCode = 175;   // the help viewer ended before it was ready (%1: its exit code)
inline constexpr int kRowHelpViewerSignal = 176;     // the help viewer ended on a signal before it was ready
inline constexpr int kRowHelpPageUnreadable = 177;   // "cannot be read." after a help page's name in the help window
inline constexpr int kRowHelpViewerNoAnswer = 178;   // neither the help viewer nor a fresh one took a help command

// Messages of the download, Save As and the scale editors (rows 171 to 179 are help's).
inline constexpr int kRowDownloadFailed = 180;       // a download given up: the memory did not arrive intact
inline constexpr int kRowDownloadRecordingKept = 181;// after 180: the recording on screen is kept
inline constexpr int kRowTryDownloadAgain = 182;     // after 180: "Try Download again."
inline constexpr int kRowUnknownInputType = 183;     // the logger reports input type %1
inline constexpr int kRowCannotConvert = 184;        // after 183: its readings cannot be converted
inline constexpr int kRowMisfitNoDate = 185;         // reading %1 has the time %2 (a date), no date a recording file holds
inline constexpr int kRowMisfitBackInTime = 186;     // reading %1 has a time before the one before it
inline constexpr int kRowMisfitTooLong = 187;        // reading %1 lies %2 days after the first, beyond %3
inline constexpr int kRowMisfitValue = 188;          // reading %1 has the value %2, beyond +-%3
inline constexpr int kRowCheckScaleProfile = 189;    // "Check the scale profile." after 188
inline constexpr int kRowRecordingNotSaved = 190;    // "The recording was not saved." after 185 to 189
inline constexpr int kRowProfileNotSaved = 191;      // a scale editor's profile could not be saved
inline constexpr int kRowProfileNotPrinted = 192;    // a scale editor's window could not be printed
inline constexpr int kRowTargetIsFolder = 193;       // why a write failed: %1 (the file's full path) is a folder
inline constexpr int kRowTargetNotRegular = 194;     // why a write failed: %1 is not a regular file
inline constexpr int kRowTargetReadOnly = 195;       // why a write failed: %1 is read-only
inline constexpr int kRowHelpFileIsFolder = 196;     // as 172, the name is a folder (%2: the folder it is in)
inline constexpr int kRowHelpFileLinksOut = 197;     // as 172, a link that leads out of its folder %2
inline constexpr int kRowHelpFileNotRegular = 198;   // as 172, not a regular file in the folder %2
inline constexpr int kRowMisfitFarFromDates = 199;   // as 185, a time too far off to be a date (no %2)

} // namespace app
