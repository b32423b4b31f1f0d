/*
 * Drives the Print dialog and the preview from a test, and turns the printed PDF back into text.
 * The dialog's answer is queued before printing starts, and the resulting file goes through
 * pdftotext. A preview is caught by a timer that fires while it is open.
 */
#include "tests/support/print_fixture.h"

#include <QProcess>
#include <QTimer>

#include "app/shell/frame/frame.h"
#include "app/shell/printing/print_dialogs.h"
#include "app/shell/text/conversions.h"
#include "platform/paths.h"

namespace test {

using namespace lumarok;

std::filesystem::path PrintTest::PdfFile() const {
  return platform::ProgramDirectory() / "printed.pdf";
}

QStringList PrintTest::PrintToPdf(const std::function<void()>& start,
                                  const std::function<void(Dialog&)>& look) {
  // A file left by an earlier call would pass for the output of this one, since the check after
  // start() only asks whether it exists.
  std::filesystem::remove(PdfFile());
  ExpectDialog("PRINT", [&](Dialog& dialog) {
    dialog.SelectRow(kPrinterCombo, dialog.Items(kPrinterCombo).size() - 1);
    dialog.SetField(kPdfFileField, FromPath(PdfFile()));
    if (look) look(dialog);
    dialog.Ok();
  });
  start();
  if (!std::filesystem::exists(PdfFile())) return {};

  QProcess reader;
  reader.start("pdftotext", {"-layout", FromPath(PdfFile()), "-"});
  EXPECT_TRUE(reader.waitForFinished() && reader.exitCode() == 0) << "pdftotext failed";
  QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
  // pdftotext ends each page with a form feed, so two pages split into three pieces, the last one
  // empty.
  pages.removeLast();
  return pages;
}

void PrintTest::InPreview(const std::function<void()>& start,
                          const std::function<void(Dialog&)>& use) {
  Frame& frame = Shell().frame;
  bool opened = false;
  QTimer watch;
  watch.callOnTimeout([&] {
    // The timer can fire again while `use` runs, so only the first tick that finds the preview
    // gets through.
    if (!frame.FrameModalActive() || std::exchange(opened, true)) return;
    Settle();
    Dialog preview(frame.findChild<QWidget*>("PRINT.1"));
    EXPECT_NO_THROW(use(preview));
    frame.EndFrameModal();
  });
  watch.start(1ms);
  start();
  EXPECT_TRUE(opened) << "no preview opened";
}

QStringList LinesOf(const QString& page) {
  QStringList lines;
  for (const QString& line : page.split('\n')) {
    if (!line.simplified().isEmpty()) lines.append(line.simplified());
  }
  return lines;
}

}  // namespace test
