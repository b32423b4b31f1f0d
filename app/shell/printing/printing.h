#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QStringList>

#include "app/shell/printing/page_source.h"
#include "app/shell/printing/printer_choice.h"
#include "app/shell/shell.h"

namespace lumarok {

// The chosen printer. It adds the rows of Print Preview, Print and Print Setup.
class Printing {
 public:
  explicit Printing(Shell& shell);

  // Both return when they are over. A new song ends them early.
  void RunPrintPreview(const PageSourceFactory& make_source);
  void RunPrint(const PageSourceFactory& make_source);

  void PrintSetup();
  // Closes the preview when its printer has gone. The preview calls this every few seconds.
  void PrinterListChanged();

  std::function<QStringList()> installed_printers = InstalledPrinters;

 private:
  bool ChosenPrinterIsGone() const;
  // Falls back on the default printer, and answers the one to use.
  const PrinterChoice& CheckChosenPrinter();

  Shell& shell_;
  std::optional<PrinterChoice> chosen_;
};

}  // namespace lumarok
