#pragma once
// The printer as a canvas, and the playing of a list of print operations onto its pages.
// Kept apart from canvas.h and print_ops.h so that drawing on pictures and building page
// layouts need no printer.
#include "platform/canvas.h"
#include "platform/print_ops.h"

#include <span>

class QPrinter;

namespace platform {

// Printer pages: draw on the current page, start the next one, end the document.
class PrinterCanvas : public Canvas {
public:
    explicit PrinterCanvas(QPrinter *printer);
    ~PrinterCanvas() override;
    // Starts the document (opens the printer or the output file); false when it cannot.
    bool begin();
    // Each false when the printer refuses: no page could be added, or the document could
    // not be finished.
    bool newPage();
    bool endDoc();

protected:
    QPaintDevice *paintDevice() override;

private:
    QPrinter *printer_;
};

// Draws the operations on the printer, in the canvas's scale. False when the printer could
// not start, break a page or finish the document.
bool playPrintOps(PrinterCanvas &canvas, std::span<const PrintOp> ops);

} // namespace platform
