/*
 * Registers the printing commands and runs setup, preview and printing around one remembered
 * choice of printer. Preview and print are passed to the active view, while setup is handled here.
 * Each of the three goes through CheckChosenPrinter first, which replaces a printer that has
 * vanished, and printing from the preview takes the same path as RunPrint.
 */
#include "app/shell/printing/printing.h"

#include <chrono>

#include <QPrinter>
#include <QTimer>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/frame/frame.h"
#include "app/shell/printing/print_dialogs.h"
#include "app/shell/printing/print_preview.h"
#include "app/shell/printing/print_run.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// The printing system does not announce changes to its list.
constexpr std::chrono::seconds kPrinterListInterval{3};

void AddViewPrintCommand(Shell& shell, CommandId id, View::PrintMode mode) {
  ViewManager& views = shell.views;
  shell.commands.Add(
      {.id = id,
       .when = When::Always,
       .run = [&views, mode] { views.ActiveView()->ViewPrint(mode); },
       .available = [&views] { return views.ActiveView() && views.ActiveView()->CanPrint(); }});
}

}  // namespace

Printing::Printing(Shell& shell) : shell_(shell) {
  AddViewPrintCommand(shell, CommandId::PrintPreview, View::PrintMode::Preview);
  AddViewPrintCommand(shell, CommandId::Print, View::PrintMode::Print);
  shell.commands.Add({CommandId::PrintSetup, When::Always, [this] { PrintSetup(); }});
}

bool Printing::ChosenPrinterIsGone() const {
  // The PDF file has no name and cannot vanish.
  return chosen_ && !chosen_->name.isEmpty() && !installed_printers().contains(chosen_->name);
}

const PrinterChoice& Printing::CheckChosenPrinter() {
  if (ChosenPrinterIsGone()) {
    // The choice is emptied before the box opens, so a tick of the preview's timer in the meantime
    // no longer finds a missing printer.
    const QString name = std::exchange(chosen_, std::nullopt)->name;
    ErrorBox(name + " printer no longer available.  Switching to default printer.");
  }
  if (!chosen_) chosen_ = DefaultPrinter();
  return *chosen_;
}

void Printing::PrintSetup() {
  // A copy, since the returned reference points into `chosen_`, which is assigned below.
  // Cancelling puts the same choice back.
  const PrinterChoice current = CheckChosenPrinter();
  chosen_ = RunPrintSetupDialog(shell_, installed_printers(), current).value_or(current);
}

void Printing::PrinterListChanged() {
  if (ChosenPrinterIsGone()) shell_.frame.EndFrameModal();
}

void Printing::RunPrintPreview(const PageSourceFactory& make_source) {
  // Declared before the preview so as to outlive it, because the PrintInfo holds a pointer to this
  // printer.
  const std::unique_ptr<QPrinter> printer = OpenPrinter(CheckChosenPrinter());
  PrintPreview preview(shell_, make_source, PrintInfoOf(*printer));
  preview.on_print = [&] { RunPrint(make_source); };
  QTimer printer_watch;
  printer_watch.callOnTimeout([this] { PrinterListChanged(); });
  printer_watch.start(kPrinterListInterval);
  preview.Run();
}

void Printing::RunPrint(const PageSourceFactory& make_source) {
  const std::unique_ptr<QPrinter> printer = OpenPrinter(CheckChosenPrinter());
  printer->setCreator(LoadString(StringId::ProductTitle));
  // The dialog makes a file name of it.
  printer->setDocName(GetSongTitle(shell_.document).replace('/', '-'));
  if (!RunPrintDialog(shell_, *printer)) return;
  chosen_ = ChoiceOf(*printer);
  // Laid out only after the dialog, which may have changed the printer or the paper and so the
  // size of the page.
  if (const std::optional<Pages> pages = Paginate(shell_, make_source, PrintInfoOf(*printer))) {
    PrintPages(shell_, *pages, *printer);
  }
}

}  // namespace lumarok
