#pragma once

#include <optional>

#include "app/shell/printing/printer_choice.h"
#include "app/shell/shell.h"

class QFont;

namespace lumarok {

enum PrintControl : int {
  kPortraitRadio = 1056,
  kLandscapeRadio,
  kPrinterCombo = 1136,  // Its last entry is the PDF file.
  kPaperCombo,
  kPdfFileField = 1152,
};

std::optional<PrinterChoice> RunPrintSetupDialog(Shell& shell, const QStringList& printers,
                                                 PrinterChoice choice);

// Asks for the printer or the file, the pages and the copies, and sets up `printer` for them.
bool RunPrintDialog(Shell& shell, QPrinter& printer);

enum class FontPitch { Any, Fixed };
// For a source's Configure. The font's size is in whole points.
bool ChoosePrintFont(QFont& font, FontPitch pitch, QWidget* owner);

}  // namespace lumarok
