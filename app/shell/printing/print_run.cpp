/*
 * Prints the chosen pages of a source that is already laid out, on a printer or into a PDF file.
 * The sheets are listed first, from the printer's ranges, page order and copies, and then drawn
 * one by one while a box shows the progress. Cancelling drops the job and deletes a PDF file; a
 * failure ends the loop and is reported once, after it.
 */
#include "app/shell/printing/print_run.h"

#include <algorithm>
#include <vector>

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/progress.h"

namespace lumarok {
namespace {

struct Sheet {
  int page;
  int copy;
};

std::vector<int> ChosenPages(const QPrinter& printer, int count) {
  const QPageRanges ranges = printer.pageRanges();
  std::vector<int> pages;
  // Empty ranges mean the whole document. Counting through the real pages drops numbers past the
  // end: 2-9 of four pages gives 2, 3 and 4.
  for (int page = 1; page <= count; ++page) {
    if (ranges.isEmpty() || ranges.contains(page)) pages.push_back(page);
  }
  if (printer.pageOrder() == QPrinter::LastPageFirst) std::ranges::reverse(pages);
  return pages;
}

// In the order in which they are drawn.
std::vector<Sheet> SheetsOf(const QPrinter& printer, int page_count) {
  // A printer that makes the copies itself is sent each page once; for others every copy is a
  // sheet of its own.
  const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
  std::vector<Sheet> sheets;
  for (const int page : ChosenPages(printer, page_count)) {
    for (int copy = 1; copy <= copies; ++copy) sheets.push_back({page, copy});
  }
  // The stable sort keeps the page order within a copy: two copies of pages 1 and 2 change from 1
  // 1 2 2 to 1 2 1 2.
  if (printer.collateCopies()) std::ranges::stable_sort(sheets, {}, &Sheet::copy);
  return sheets;
}

QString Destination(const QPrinter& printer) {
  const QString form = "%1 (%2) on %3";
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    return form.arg("PDF writer", "file", printer.outputFileName());
  }
  const QPrinterInfo info(printer);
  return form.arg(info.description(), info.makeAndModel(), info.printerName());
}

QString SheetText(const QPrinter& printer, Sheet sheet) {
  const QString page = QString("Printing page %1").arg(sheet.page);
  const int copies = printer.copyCount();
  const bool collated = printer.collateCopies();
  // Each text ends in "of" because PrintPages puts the document's name after it. No copy is
  // mentioned when there is one, or when the printer collates by itself.
  if (copies == 1 || (collated && printer.supportsMultipleCopies())) return page + " of";
  if (collated) return page + QString(", collated copy %1, of").arg(sheet.copy);
  if (printer.supportsMultipleCopies()) {
    return page + QString(", uncollated copies 1-%1 of,").arg(copies);
  }
  return page + QString(", uncollated copy %1, of").arg(sheet.copy);
}

// Qt does not notice when a write fails, as on a full disk.
bool IsPdfCutShort(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat) return false;
  constexpr qint64 kTailSize = 16;
  QFile file(printer.outputFileName());
  // A complete PDF has its %%EOF marker at the very end. A file that is too short or cannot be
  // read counts as cut short too.
  return file.size() < kTailSize || !file.open(QIODevice::ReadOnly) ||
         !file.seek(file.size() - kTailSize) || !file.read(kTailSize).contains("%%EOF");
}

}  // namespace

void PrintPages(Shell& shell, const Pages& pages, QPrinter& printer) {
  const std::vector<Sheet> sheets = SheetsOf(printer, pages.count);
  if (sheets.empty()) return ErrorBox("There is nothing to print.");

  const QString destination = Destination(printer);
  QPainter painter;
  bool printing = painter.begin(&printer);
  // The box belongs to the loop, so it is gone before an error is shown.
  for (PrintingBox box(shell); const Sheet& sheet : sheets) {
    if (!printing) break;
    if (!box.Update(QString("%1 '%2' on the %3...")
                        .arg(SheetText(printer, sheet), printer.docName(), destination))) {
      // abort() comes before end(), which would otherwise complete the job.
      printer.abort();
      painter.end();
      if (printer.outputFormat() == QPrinter::PdfFormat) QFile::remove(printer.outputFileName());
      return;
    }
    // begin() has already opened the first page, so newPage() is called only from the second sheet
    // on.
    printing = &sheet == &sheets.front() || printer.newPage();
    if (printing) pages.Draw(painter, sheet.page);
  }
  // The order matters: painter.end() has to finish the file before its tail is read.
  if (!printing || !painter.end() || printer.printerState() == QPrinter::Error ||
      IsPdfCutShort(printer)) {
    ErrorBox("Cannot print on the " + destination + ".");
  }
}

}  // namespace lumarok
