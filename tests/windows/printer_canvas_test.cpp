// The printer canvas: drawing on pages and breaking them; playing a list of drawing
// operations onto printer pages: the pages it makes, and a printer that cannot start
// reported as a failure.
#include "platform/printer_canvas.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::PrintOp;

namespace {

// Counts page objects by the "/Type /Page" key followed by a newline, a carriage return or a
// space, so the "/Type /Pages" tree node is not counted; it returns -1 for an unreadable file.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

TEST(PrinterCanvas, DrawsPagesIntoAPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        platform::PrinterCanvas c(&printer);
        // Measured in twips, 1440 to the inch, so more than 7200 means wider than five inches.
        EXPECT_GT(c.scaleWidth(), 1440 * 5);  // a page is wider than five inches
        c.setFontSize(10);
        c.print("page one");
        // Printing text moves the current position down below it.
        EXPECT_GT(c.currentY(), 0);
        c.setDrawWidth(4);
        c.line(1440, 1440, 2880, 2880, QColor(128, 0, 0));
        c.newPage();
        // A new page puts the current position back at the top.
        EXPECT_EQ(c.currentY(), 0);
        c.print("page two");
        // The inner block ends the canvas before the file is read.
        c.endDoc();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2)
        << "two pages";
}

TEST(PrintOps, PlaysPagesOntoThePrinter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each newPage op adds a page, an empty list still gives one page, and a list without end is
    // ended by playPrintOps.
    struct Case {
        const char *name;
        std::vector<PrintOp> ops;
        int pages;
    } cases[] = {
        {"one page", {PrintOp::textAt(0, 0, "one", {"Arial", 10, false}), PrintOp::end()}, 1},
        {"three pages",
         {PrintOp::textAt(0, 0, "one", {"Arial", 10, true}), PrintOp::newPage(),
          PrintOp::lineFrom(0, 0, 1440, 1440, 4, QColor(128, 0, 0)), PrintOp::newPage(),
          PrintOp::textAt(720, 720, "three", {"arial", 6, false}), PrintOp::end()},
         3},
        {"an empty document still has its page", {PrintOp::end()}, 1},
        {"a list without its end is ended", {PrintOp::textAt(0, 0, "x", {"Arial", 10, false})}, 1},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Each case gets its own printer, file and canvas, so pages from one case never reach
        // another.
        platform::PrinterCanvas canvas(&printer);
        EXPECT_TRUE(platform::playPrintOps(canvas, c.ops)) << c.name;
        EXPECT_EQ(pdfPages(path), c.pages) << c.name;
    }
}

TEST(PrintOps, APrinterThatCannotStartIsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot open its output file.
    printer.setOutputFileName(dir.filePath("no such folder/out.pdf"));
    platform::PrinterCanvas canvas(&printer);
    const std::vector<PrintOp> ops = {PrintOp::textAt(0, 0, "x", {"Arial", 10, false}), PrintOp::end()};
    EXPECT_FALSE(platform::playPrintOps(canvas, ops));
    // The failure leaves no file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("no such folder/out.pdf")));
}

} // namespace
