/*
 * Runs the modal dialogs for the printer setup, the print job and the print font. The setup dialog
 * is built from the program's own controls and edits a copy of the choice, which goes back to the
 * caller on acceptance. The other two are Qt dialogs that get the program's ids, help and buttons
 * before they run. The caller's font is written only after the font dialog has been accepted.
 */
#include "app/shell/printing/print_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "app/shell/dialogs/modal.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/frame/frame.h"
#include "app/shell/help/help.h"

namespace lumarok {
namespace {

// The empty name, and a printer that reports no sizes, both get the fixed list, so there is always
// a paper to choose.
QList<QPageSize> PapersOf(const QString& printer) {
  QList<QPageSize> papers;
  if (!printer.isEmpty()) papers = QPrinterInfo::printerInfo(printer).supportedPageSizes();
  if (!papers.isEmpty()) return papers;
  for (const auto id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B4, QPageSize::B5,
                        QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid}) {
    papers.append(QPageSize(id));
  }
  return papers;
}

// A combo box selects its first entry by itself as it fills, so a paper that the new printer lacks
// gives way to the first in the list. Papers are matched by size, not by name.
void ShowPapers(QComboBox& combo, const QList<QPageSize>& papers, const QPageSize& current) {
  combo.clear();
  for (const QPageSize& paper : papers) {
    combo.addItem(paper.name());
    if (paper.isEquivalentTo(current)) combo.setCurrentIndex(combo.count() - 1);
  }
}

// Makes one of Qt's own dialogs answer as the program's do.
void AdoptButtons(QDialog& dialog, HelpContext help) {
  SetDialogHelp(&dialog, help);
  auto* box = dialog.findChild<QDialogButtonBox*>({}, Qt::FindDirectChildrenOnly);
  if (!box) return;
  SetControlId(box->button(QDialogButtonBox::Ok), kOkButton);
  SetControlId(box->button(QDialogButtonBox::Cancel), kCancelButton);
  box->addButton(NewHelpButton(dialog, "Help", kHelpButton), QDialogButtonBox::HelpRole);
}

}  // namespace

std::optional<PrinterChoice> RunPrintSetupDialog(Shell& shell, const QStringList& printers,
                                                 PrinterChoice choice) {
  const bool landscape = choice.layout.orientation() == QPageLayout::Landscape;
  FieldDescriptor fields[] = {
      {kPortraitRadio, TY_RADIO, landscape, kPortraitRadio, kLandscapeRadio}};
  ParamDialog dialog(shell, "PRINTSETUP", "Print Setup", fields, &shell.frame);
  QComboBox* printer =
      dialog.Body().Combo("&Printer:", kPrinterCombo, printers + QStringList{"PDF file"});
  QComboBox* paper = dialog.Body().Combo("Paper Si&ze:", kPaperCombo);
  dialog.Body().Group("Orientation").Radios(kPortraitRadio, {"Po&rtrait", "&Landscape"}, 2);

  QList<QPageSize> papers;
  // While `papers` is still empty, as on the first call, value() falls back on the page size of
  // the choice that was passed in.
  const auto chosen_paper = [&] {
    return papers.value(paper->currentIndex(), choice.layout.pageSize());
  };
  const auto follow_printer = [&] {
    // Must be read before `papers` is replaced, since the combo's index has a meaning only in the
    // old list.
    const QPageSize current = chosen_paper();
    // With two printers the PDF entry has index 2, which is past the end of `printers`, so value()
    // gives the empty name that stands for it.
    choice.name = printers.value(printer->currentIndex());
    papers = PapersOf(choice.name);
    ShowPapers(*paper, papers, current);
  };
  printer->setCurrentIndex(choice.name.isEmpty() ? printers.size() : printers.indexOf(choice.name));
  // The first filling is done by hand, because the index was set before the handler below was
  // attached.
  follow_printer();
  dialog.OnChange(kPrinterCombo, follow_printer);
  if (!dialog.RunParamDialog()) return std::nullopt;

  // The name has followed the combo all along; the paper and the orientation are read only now.
  choice.layout.setPageSize(chosen_paper());
  choice.layout.setOrientation(fields[0].value ? QPageLayout::Landscape : QPageLayout::Portrait);
  return choice;
}

bool RunPrintDialog(Shell& shell, QPrinter& printer) {
  QPrintDialog dialog(&printer);
  SetUpDialog(dialog, "PRINT", "Print", &shell.frame);
  dialog.setOption(QAbstractPrintDialog::PrintShowPageSize);
  AdoptButtons(dialog, HelpFor(CommandId::Print));
  // These object names belong to Qt's own form of the dialog. Where a child is not found, its step
  // is skipped.
  if (auto* printers = dialog.findChild<QComboBox*>("printers")) {
    SetControlId(printers, kPrinterCombo);
  }
  if (auto* file = dialog.findChild<QLineEdit*>("filename")) SetControlId(file, kPdfFileField);
  // Qt 6.4 refuses every list of pages that is typed there; "Pages from" works.
  for (const char* name : {"pagesRadioButton", "pagesLineEdit"}) {
    if (auto* control = dialog.findChild<QWidget*>(name)) control->hide();
  }
  return RunModal(dialog) == QDialog::Accepted;
}

bool ChoosePrintFont(QFont& font, FontPitch pitch, QWidget* owner) {
  // The dialog can only start on a face that is installed, not on one that stands in for another.
  QFont shown = font;
  shown.setFamily(QFontInfo(font).family());
  QFontDialog dialog;
  SetUpDialog(dialog, "FONT", "Font", owner);
  // setOptions replaces the whole set, so it has to come before setOption, which changes a single
  // flag. AdoptButtons needs Qt's own button box, which the native dialog does not have.
  dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
  dialog.setOption(QFontDialog::MonospacedFonts, pitch == FontPitch::Fixed);
  dialog.setCurrentFont(shown);
  AdoptButtons(dialog, HelpFor(CommandId::PrintPreview));
  if (RunModal(dialog) != QDialog::Accepted) return false;
  font = dialog.selectedFont();
  return true;
}

}  // namespace lumarok
