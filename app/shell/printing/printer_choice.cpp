/*
 * Converts between a QPrinter and the program's own choice of printer and paper, and describes an
 * open printer to page sources.
 */
#include "app/shell/printing/printer_choice.h"

#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>

namespace lumarok {

QStringList InstalledPrinters() {
  return QPrinterInfo::availablePrinterNames();
}

PrinterChoice DefaultPrinter() {
  PrinterChoice choice = ChoiceOf(QPrinter(QPrinter::HighResolution));
  // Without a default printer Qt falls back to PDF output, so ChoiceOf leaves the name empty. Only
  // then is the paper set by country; a real printer keeps its own.
  if (choice.name.isEmpty() && QLocale().territory() == QLocale::UnitedStates) {
    choice.layout.setPageSize(QPageSize(QPageSize::Letter));
  }
  return choice;
}

PrinterChoice ChoiceOf(const QPrinter& printer) {
  const bool to_file = printer.outputFormat() == QPrinter::PdfFormat;
  return {to_file ? QString() : printer.printerName(), printer.pageLayout()};
}

std::unique_ptr<QPrinter> OpenPrinter(const PrinterChoice& choice) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (choice.name.isEmpty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer->setPrinterName(choice.name);
  }
  // One at a time, so that a printer that refuses the margins still takes the paper.
  printer->setPageSize(choice.layout.pageSize());
  printer->setPageOrientation(choice.layout.orientation());
  // The margins are bare numbers, so the unit of the same layout has to go with them.
  printer->setPageMargins(choice.layout.margins(), choice.layout.units());
  return printer;
}

PrintInfo PrintInfoOf(QPrinter& printer) {
  // The result points to `printer`, which must outlive every source that measures with it.
  return {.page = {printer.width(), printer.height()},
          .dpi_x = printer.logicalDpiX(),
          .dpi_y = printer.logicalDpiY(),
          .device = &printer};
}

}  // namespace lumarok
