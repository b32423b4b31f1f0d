#pragma once

#include <memory>

#include <QPageLayout>
#include <QStringList>

#include "app/shell/printing/page_source.h"

class QPrinter;

namespace lumarok {

// Where pages go, and on what paper.
struct PrinterChoice {
  QString name;  // Empty for a PDF file, which needs no printer.
  QPageLayout layout;
};

QStringList InstalledPrinters();
// A PDF file when no printer is installed.
PrinterChoice DefaultPrinter();
PrinterChoice ChoiceOf(const QPrinter& printer);
std::unique_ptr<QPrinter> OpenPrinter(const PrinterChoice& choice);
PrintInfo PrintInfoOf(QPrinter& printer);

}  // namespace lumarok
