/*
 * Points a Canvas at a QPrinter and plays a PrintOp list onto its pages, stopping at the first
 * page break or ending that fails.
 */
#include "platform/printer_canvas.h"

#include <QPrinter>

namespace platform {

PrinterCanvas::PrinterCanvas(QPrinter *printer) : printer_(printer) {}

PrinterCanvas::~PrinterCanvas() { flush(); }

QPaintDevice *PrinterCanvas::paintDevice() { return printer_; }

bool PrinterCanvas::begin() { return painter() != nullptr; }

bool PrinterCanvas::newPage()
{
    // With no painter yet, the new page counts as added without asking the printer; either way the
    // position returns to the scale's top left.
    const bool added = !painter() || printer_->newPage();
    setCurrentX(scaleLeft());
    setCurrentY(scaleTop());
    return added;
}

bool PrinterCanvas::endDoc()
{
    const bool begun = painter() != nullptr;  // an empty document still makes its one page
    const bool ended = flush();
    setCurrentX(scaleLeft());
    setCurrentY(scaleTop());
    return begun && ended;
}

bool playPrintOps(PrinterCanvas &canvas, std::span<const PrintOp> ops)
{
    // Nothing is drawn when begin fails; an End op ends the document there, and a list without one
    // is ended after the loop.
    if (!canvas.begin())
        return false;
    for (const PrintOp &op : ops) {
        switch (op.kind) {
        case PrintOp::Kind::Text:
        case PrintOp::Kind::Line:
        case PrintOp::Kind::Lines:
        case PrintOp::Kind::Polylines:
            drawOps(canvas, std::span(&op, 1));
            break;
        case PrintOp::Kind::NewPage:
            if (!canvas.newPage())
                return false;
            break;
        case PrintOp::Kind::End:
            return canvas.endDoc();
        }
    }
    return canvas.endDoc();
}

} // namespace platform
