/*
 * Runs printing and the print preview on a small made-up document, and checks page turning, zoom,
 * page ranges, copies and what happens when a printer or disk fails. The factory makes a new page
 * source for each run, but all of them work on the fixture's one Book, through which a test sets
 * the document up and sees what was drawn. Preview and Print return when the run is over, so what
 * must happen meanwhile is passed in as a callback or prepared beforehand.
 */
#include "app/shell/printing/printing.h"

#include <QCheckBox>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "app/init/modules.h"
#include "app/shell/dialogs/progress.h"
#include "app/shell/frame/frame.h"
#include "app/shell/printing/print_dialogs.h"
#include "app/shell/printing/print_page.h"
#include "app/shell/printing/print_preview.h"
#include "app/shell/printing/print_run.h"
#include "app/shell/printing/text_page.h"
#include "app/shell/text/conversions.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/print_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using testing::ElementsAre;

// Lives in the fixture and outlasts the page sources. A last_drawn of 0 means that no page was
// drawn, as pages count from 1.
struct Book {
  int pages = 3;
  bool begins = true;
  std::optional<int> pages_after_configure;
  QSize paper;
  int last_drawn = 0;
};

class BookPages : public PageSource {
 public:
  explicit BookPages(Book& book) : book_(book) {}

  bool Begin(const PrintInfo& info) override {
    // The paper is noted and the sheet made before a refusal is returned, so book_.paper is set
    // even then.
    book_.paper = info.page;
    sheet_.emplace(info, QFont("Serif", 12));
    return book_.begins;
  }
  bool PageExists(int page) override { return page <= book_.pages; }
  void DrawPage(QPainter& painter, int page) override {
    // Needs Begin first, which creates the sheet. The assignment inside arg() also notes the page
    // as drawn.
    sheet_->Start(painter, QString("Sheet %1").arg(book_.last_drawn = page));
  }
  bool CanConfigure() const override { return book_.pages_after_configure.has_value(); }
  // Dereferences the optional, so it may be called only while CanConfigure returns true.
  bool Configure(QWidget*) override { return book_.pages = *book_.pages_after_configure, true; }

 private:
  Book& book_;
  std::optional<TextPage> sheet_;
};

class PrintingTest : public PrintTest {
 protected:
  Printing& Printer() { return App().GetModules().printing; }
  PageSourceFactory Source() {
    return [this] { return std::make_unique<BookPages>(book_); };
  }
  void Preview(const std::function<void(Dialog&)>& use) {
    InPreview([this] { Printer().RunPrintPreview(Source()); }, use);
  }
  QStringList Print(const std::function<void(Dialog&)>& look = {}) {
    QStringList pages = PrintToPdf([this] { Printer().RunPrint(Source()); }, look);
    // Text taken from a PDF can carry stray spaces and line ends, which would spoil the
    // comparisons.
    for (QString& page : pages) page = page.simplified();
    return pages;
  }

  Book book_;
};

TEST_F(PrintingTest, PreviewTurnsPagesAndBeepsAtTheEnds) {
  Preview([&](Dialog& preview) {
    EXPECT_EQ(StatusText(), "Page 1 of 3");
    EXPECT_FALSE(preview.IsEnabled(kPreviewConfigure));
    EXPECT_FALSE(IsEnabled(CommandId::Play));
    // Key, page afterwards and beeps. The steps build on one another: Up on page 1 stays there and
    // beeps, and so does PageDown on page 3 after End.
    const std::tuple<Qt::Key, int, int> steps[] = {{Qt::Key_Up, 1, 1},     {Qt::Key_Down, 2, 0},
                                                   {Qt::Key_End, 3, 0},    {Qt::Key_PageDown, 3, 1},
                                                   {Qt::Key_PageUp, 2, 0}, {Qt::Key_Home, 1, 0}};
    for (const auto& [key, page, beeps] : steps) {
      PressKey(key);
      EXPECT_EQ(StatusText(), QString("Page %1 of 3").arg(page));
      EXPECT_EQ(book_.last_drawn, page);
      EXPECT_EQ(TakeBeeps(), beeps);
    }
  });
  // The status line goes back to its usual text when the preview closes.
  EXPECT_EQ(StatusText(), "Press F1 for Help.");
}

TEST_F(PrintingTest, ConfigureCountsAgainAndKeepsThePageWithinTheCount) {
  book_.pages_after_configure = 2;
  Preview([&](Dialog&) {
    // Starts on page 3, so that the new count of 2 leaves the current page outside the document
    // and it must move back to 2.
    PressKey(Qt::Key_End);
    PressKey(Qt::Key_N);
    EXPECT_EQ(StatusText(), "Page 2 of 2");
  });
}

TEST_F(PrintingTest, NoPagesShowOneBlankSheetAndPrintNothing) {
  book_.pages = 0;
  Preview([&](Dialog&) { EXPECT_EQ(StatusText(), "Page 1 of 1"); });
  EXPECT_TRUE(Print([&](Dialog&) { ExpectMessage("nothing to print"); }).isEmpty());
  // The blank sheet is shown without asking the source to draw page 1, which does not exist.
  EXPECT_EQ(book_.last_drawn, 0);

  book_.begins = false;
  Printer().RunPrintPreview(Source());  // It would wait for ever if it opened.
}

TEST_F(PrintingTest, AClickZoomsInOnItsPlaceWithinTheLimits) {
  Shell().frame.resize(500, 700);
  Preview([&](Dialog& preview) {
    auto& area = preview.Control<PrintPage>(kPreviewPage);
    const QRect page({}, book_.paper);
    const QRect fitted = area.PageToArea().mapRect(page);
    EXPECT_TRUE(area.rect().contains(fitted));

    // Centring on the corner would show space beyond the page, so the origin must stop at its
    // limit, bottom right.
    MouseClick(&area, fitted.bottomRight());
    EXPECT_NEAR(area.PageToArea().mapRect(page).width(), 2 * fitted.width(), fitted.width() / 10);
    EXPECT_EQ(area.Origin(), area.OriginLimits().bottomRight());
    // The view is already at the right edge, so this can only beep.
    PressKey(Qt::Key_Right);
    EXPECT_EQ(TakeBeeps(), 1);
    PressKey(Qt::Key_Up);
    // An arrow moves by a quarter of the visible part. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(area.Origin().y(), area.OriginLimits().bottom() - area.VisiblePart().height() / 4,
                1);
    // While zoomed, the arrows scroll and do not turn pages.
    EXPECT_EQ(StatusText(), "Page 1 of 3");

    area.resize(0, 0);
    // Even an area of no size needs a scale other than zero, or points could not be mapped back to
    // the page.
    EXPECT_TRUE(area.PageToArea().isInvertible());
    PressKey(Qt::Key_Z);
    EXPECT_FALSE(area.IsZoomed());
  });
}

TEST_F(PrintingTest, AFloatingControlBarStaysAwayUntilThePreviewEnds) {
  RestartWith("[Control Bar]\nState=4112\n");
  const QWidget& bar = App().GetModules().control_bar;
  const QPoint place = bar.pos();
  Preview([&](Dialog&) {
    EXPECT_FALSE(bar.isVisible());
    // Restoring the frame can bring its floating windows back with it; the bar must stay hidden
    // all the same.
    Shell().frame.showMinimized();
    Shell().frame.showNormal();
    Settle();
    EXPECT_FALSE(bar.isVisible());
  });
  EXPECT_TRUE(bar.isWindow() && bar.isVisible());
  EXPECT_EQ(bar.pos(), place);
}

TEST_F(PrintingTest, PrintingFromThePreviewLeavesItAlone) {
  Preview([&](Dialog& preview) {
    PressKey(Qt::Key_Down);
    EXPECT_EQ(PrintToPdf([&] { preview.Click(kPreviewPrint); }).size(), 3);
    EXPECT_EQ(StatusText(), "Page 2 of 3");
    // Printing drew up to page 3 through a source of its own. The repaint shows that the preview
    // still draws page 2.
    preview.Control(kPreviewPage).repaint();
    EXPECT_EQ(book_.last_drawn, 2);
  });
}

TEST_F(PrintingTest, PrintsTheChosenPagesAndCopies) {
  EXPECT_THAT(Print(), ElementsAre("Sheet 1", "Sheet 2", "Sheet 3"));

  const auto two_copies = [&](bool collated, const QString& first_text) {
    return Print([&](Dialog& dialog) {
      QWidget& window = *dialog.Window();
      window.findChild<QRadioButton*>("printRange")->setChecked(true);
      window.findChild<QSpinBox*>("from")->setValue(2);
      // Beyond the last page on purpose: the range must end at page 3.
      window.findChild<QSpinBox*>("to")->setValue(9);
      window.findChild<QSpinBox*>("copies")->setValue(2);
      window.findChild<QCheckBox*>("collate")->setChecked(collated);
      ExpectDialog("PRINTING", [first_text](Dialog& box) {
        EXPECT_TRUE(box.Field(kPrintingText).startsWith(first_text));
      });
    });
  };
  // Collated copies repeat the whole range, 2 3 2 3; uncollated ones repeat each page, 2 2 3 3.
  EXPECT_THAT(two_copies(true, "Printing page 2, collated copy 1, of '(Untitled)' on the "),
              ElementsAre("Sheet 2", "Sheet 3", "Sheet 2", "Sheet 3"));
  EXPECT_THAT(two_copies(false, "Printing page 2, uncollated copy 1, of '(Untitled)' on the "),
              ElementsAre("Sheet 2", "Sheet 2", "Sheet 3", "Sheet 3"));
}

TEST_F(PrintingTest, CancelLeavesNoFile) {
  Print([&](Dialog&) { ExpectDialog("PRINTING", [](Dialog& box) { box.Cancel(); }); });
  EXPECT_FALSE(std::filesystem::exists(PdfFile()));
}

TEST_F(PrintingTest, AFileCutShortByAFullDiskIsReported) {
  QPrinter printer;
  printer.setOutputFileName(FromPath(PdfFile()));
  const std::optional<Pages> pages = Paginate(Shell(), Source(), PrintInfoOf(printer));
  ExpectMessage("Cannot print on the PDF writer (file) on " + FromPath(PdfFile()) + ".");
  // Set after the pages are counted and in force until the test ends, so it is the writing of the
  // PDF that fails.
  const FileSizeLimit full_disk(1000);
  PrintPages(Shell(), *pages, printer);
}

TEST_F(PrintingTest, SetupChoosesThePaper) {
  ExpectDialog("Print Setup", [](Dialog& dialog) {
    dialog.SetField(kPrinterCombo, "PDF file");
    dialog.SetField(kPaperCombo, "A3");
    dialog.Click(kLandscapeRadio);
    dialog.Ok();
  });
  RunCommand(CommandId::PrintSetup);
  Print();
  // A3 on its side is 420 by 297 mm. At 25.4 mm to the inch and 1200 dots per inch the width is
  // about 19843 dots; the tolerance of 600, half an inch, leaves room for margins.
  EXPECT_NEAR(book_.paper.width(), 420 / 25.4 * 1200, 600);
  EXPECT_NEAR(book_.paper.height(), 297 / 25.4 * 1200, 600);
}

TEST_F(PrintingTest, AVanishedPrinterClosesThePreviewAndIsReportedOnce) {
  QStringList printers = {"Attic"};
  Printer().installed_printers = [&] { return printers; };
  ExpectDialog("Print Setup", [](Dialog& dialog) {
    dialog.SetField(kPrinterCombo, "Attic");
    dialog.Ok();
  });
  RunCommand(CommandId::PrintSetup);

  QTimer unplug;
  // RunPrintPreview does not return until the preview closes, so the printer has to vanish from a
  // timer that fires inside its loop.
  unplug.callOnTimeout([&] { printers.clear(), Printer().PrinterListChanged(); });
  unplug.start(1);
  Printer().RunPrintPreview(Source());
  unplug.stop();

  Printer().installed_printers = InstalledPrinters;
  ExpectMessage("Attic printer no longer available.  Switching to default printer.");
  // The message is expected for the first print. The second must go through without it.
  EXPECT_EQ(Print().size(), 3);
  EXPECT_EQ(Print().size(), 3);
}

}  // namespace
}  // namespace lumarok
