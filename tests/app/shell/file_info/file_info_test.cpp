/*
 * Exercises the File Info dialog together with what hangs on it: the song texts it edits, the
 * statistics message and the printing of comments. The helpers nest, with the dialog opened by its
 * command, the preview opened from the dialog, and the PDF printed from the preview. The song's
 * text fields are the shared state, and a leading "@" in the comments stands for the pop-up check
 * box.
 */
#include <QDateTime>
#include <QFontDialog>
#include <QPlainTextEdit>

#include "app/shell/document/song_files.h"
#include "app/shell/file_info/credits.h"
#include "app/shell/printing/print_preview.h"
#include "platform/paths.h"
#include "tests/support/print_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using testing::ElementsAre;

class FileInfoTest : public PrintTest {
 protected:
  // The callback is queued first because the command does not return until the dialog has closed.
  void InFileInfo(std::function<void(Dialog&)> use) {
    ExpectDialog("File Info", std::move(use));
    RunCommand(CommandId::FileInfo);
  }
  void InCommentsPreview(const std::function<void(Dialog&)>& use) {
    InPreview([&] { InFileInfo([](Dialog& dialog) { dialog.Click(kPrintCommentsButton); }); }, use);
  }
  // Returns the text of each printed page. The callbacks run before InCommentsPreview returns, so
  // they can fill the local list by reference.
  QStringList PrintComments(const QString& comments) {
    SetSongText(Song(), kCommentsText, comments);
    QStringList pages;
    InCommentsPreview(
        [&](Dialog& preview) { pages = PrintToPdf([&] { preview.Click(kPreviewPrint); }); });
    return pages;
  }
};

TEST_F(FileInfoTest, OnlyOkWithAChangeEditsTheSong) {
  SetSongText(Song(), kCommentsText, "@Hello");
  // The mark is shown as a checked box and kept out of the text. OK without an edit must not count
  // as a change.
  InFileInfo([](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kSongPathText), "(Untitled)");
    EXPECT_EQ(dialog.Control<QPlainTextEdit>(kCommentsField).toPlainText(), "Hello");
    EXPECT_TRUE(dialog.IsChecked(kPopUpCheck));
    dialog.Ok();
  });
  InFileInfo([](Dialog& dialog) { Type("Lost"), dialog.Cancel(); });
  EXPECT_EQ(Song().ChangeCount(), 0u);
  EXPECT_EQ(GetSongText(Song(), kTitleText), "");

  InFileInfo([](Dialog& dialog) {
    // The title field has the focus when the dialog opens, so typing goes there.
    Type("Rêverie");
    dialog.SetField(kKeywordsField, "slow");
    dialog.Control(kCommentsField).setFocus();
    // The cursor starts before "Hello". The line break is stored as a carriage return and line
    // feed, and unchecking the box drops the "@".
    Type("One\n");
    dialog.Click(kPopUpCheck);
    dialog.Ok();
  });
  // Several fields were edited, yet one OK counts as one change.
  EXPECT_EQ(Song().ChangeCount(), 1u);
  EXPECT_EQ(GetSongTitle(Song()), "Rêverie");
  EXPECT_EQ(GetSongText(Song(), kKeywordsText), "slow");
  EXPECT_EQ(GetSongText(Song(), kCommentsText), "One\r\nHello");
}

TEST_F(FileInfoTest, PopsUpWhenTheSongIsOpened) {
  // Checking the box is enough to ask for the pop-up, even with no comments.
  InFileInfo([](Dialog& dialog) { dialog.Click(kPopUpCheck), dialog.Ok(); });
  const std::filesystem::path path = platform::ProgramDirectory() / "song.wrk";
  ASSERT_TRUE(Shell().files.SaveAs(path));
  Settle();
  ExpectDialog("File Info", [](Dialog& dialog) {
    EXPECT_TRUE(dialog.Field(kSongPathText).endsWith("song.wrk"));
    dialog.Cancel();
  });
  Shell().files.OpenDocumentFile(path);
  Settle();
}

TEST_F(FileInfoTest, ShowsTheStatistics) {
  AddTrack(0, {EventRecord::Make(0, 0x90), EventRecord::Make(9, 0x90)});
  AddTrack(200, {EventRecord::Make(0, 0xB0)});
  InFileInfo([&](Dialog& dialog) {
    const uint32_t created = QDateTime({1993, 3, 9}, {14, 5}).toSecsSinceEpoch();
    // The numbers are written while the dialog is open, so they must be read when the button is
    // clicked. 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the two tracks hold 2 + 1
    // events.
    WriteFileStats(Sequence(), {.created = created, .editing_seconds = 3725, .revision = 7});
    ExpectMessage(
        "Created Tue Mar  9 14:05:00 1993\n\nEditing time:  01:02:05\nRevision:  7\nEvents:  3");
    dialog.Click(kStatsButton);
    EXPECT_EQ(dialog.Window()->focusWidget(), &dialog.Control(kTitleField));
    dialog.Cancel();
  });
}

TEST_F(FileInfoTest, PrintsTheCreditsAndTheComments) {
  SetSongText(Song(), kTitleText, "50%1 Waltz");
  SetSongText(Song(), kAuthorText, "Ann");
  SetSongText(Song(), kCopyrightText, "");
  // A word wider than a line is to stand on a line of its own, unbroken.
  const QString too_wide(85, 'x');
  const QStringList pages = PrintComments("@First\r\n   before " + too_wide + " after");
  ASSERT_EQ(pages.size(), 1);
  EXPECT_THAT(LinesOf(pages[0]),
              ElementsAre("Comments :: 50%1 Waltz :: Page 1", "Title: 50%1 Waltz",
                          "Subtitle:", "Instructions:", "Author: Ann",
                          "Copyright:", "Keywords:", "First", "before", too_wide, "after"));
  // The list of lines above shows no blank ones, so the raw text is needed to see the empty line
  // before the second paragraph, whose leading blanks are dropped.
  EXPECT_TRUE(pages[0].contains("First\n\nbefore\n"));
}

TEST_F(FileInfoTest, LongCommentsLoseNoWordBetweenPages) {
  QStringList words;
  // Numbered words make a lost, repeated or misplaced word at a page break show up in the final
  // comparison.
  for (int number = 0; number < 2000; ++number) words.append(QString("word%1").arg(number));
  const QStringList pages = PrintComments(words.join(' '));
  ASSERT_GT(pages.size(), 2);
  QStringList printed;
  for (int page = 0; page < pages.size(); ++page) {
    const QStringList lines = LinesOf(pages[page]);
    EXPECT_EQ(lines[0], QString("Comments :: (Untitled) :: Page %1").arg(page + 1));
    // Keeps the comment text only, leaving out headings and credits.
    printed += lines.filter(QRegularExpression("^word"));
  }
  EXPECT_EQ(printed.join(' '), words.join(' '));

  InCommentsPreview([&](Dialog& preview) {
    ExpectDialog("Font", [](Dialog& dialog) {
      // The small font brings the text from several pages down to one.
      static_cast<QFontDialog*>(dialog.Window())->setCurrentFont(QFont("Liberation Serif", 6));
      dialog.Ok();
    });
    preview.Click(kPreviewConfigure);
    EXPECT_EQ(StatusText(), "Page 1 of 1");
  });
  // No font is chosen this time, so a single page means that the choice was remembered.
  InCommentsPreview([&](Dialog&) { EXPECT_EQ(StatusText(), "Page 1 of 1"); });
}

}  // namespace
}  // namespace lumarok
