/*
 * Runs the open and save dialogs on files in a temporary home directory, with a scripted user who
 * types names, answers messages and presses buttons, and then checks the path that the question
 * returns.
 */
#include "app/shell/dialogs/file_dialogs.h"

#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;

class FileDialogTest : public ProgramTest {
 protected:
  FileQuestion question_{
      .types = {{"Quorvane (*.wrk)", "*.wrk"}, {"MIDI File (*.mid;*.mff)", "*.mid;*.mff"}},
      .directory = home_.Path()};
};

TEST_F(FileDialogTest, OpensOnlyAFileThatExistsWhateverTheCaseOfItsExtension) {
  const auto song = home_.Write("song.WRK", "");
  ExpectDialog("Open", [&](Dialog& dialog) {
    EXPECT_EQ(dialog.Items(kFileTypeCombo).join('|'), "Quorvane (*.wrk)|MIDI File (*.mid;*.mff)");
    // Set up before the choice that raises the message, because the box appears during that call.
    ExpectMessage("other.wrk\nCannot find this file.");
    dialog.ChooseFile("other");
    // The name gets the extension of the chosen type, and song.wrk then finds song.WRK.
    dialog.SetField(kFileNameField, "song");
    dialog.Ok();
  });
  EXPECT_EQ(AskFileToOpen(question_), song);
}

TEST_F(FileDialogTest, SavesWithTheChosenTypesExtensionAndAsksBeforeReplacing) {
  const auto song = home_.Write("song.mid", "");
  ExpectDialog("Save As", [&](Dialog& dialog) {
    // Row 1 is the MIDI type, so the bare name becomes song.mid. Answering No returns to the
    // dialog, and only Yes lets it finish.
    dialog.SelectRow(kFileTypeCombo, 1);
    ExpectMessage("song.mid\nThis file already exists.", Answer::No);
    dialog.ChooseFile("song");
    EXPECT_TRUE(dialog.IsOpen());
    ExpectMessage("Replace existing file?", Answer::Yes);
    dialog.ChooseFile("song");
  });
  EXPECT_EQ(AskFileToSave(question_), song);
}

TEST_F(FileDialogTest, TheExtraButtonFollowsTheTypedName) {
  const auto song = home_.Write("song.wrk", "");
  std::filesystem::path played;
  question_.button = {"&Play", [&](QWidget*, const auto& file) { played = file; },
                      [](const auto& file) { return std::filesystem::is_regular_file(file); }};
  ExpectDialog("Open", [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kFileExtraButton));
    dialog.SetField(kFileNameField, "song");
    // The button passes on the completed path, song.wrk, and leaves the dialog open to be
    // cancelled.
    dialog.Click(kFileExtraButton);
    dialog.Cancel();
  });
  EXPECT_EQ(AskFileToOpen(question_), std::nullopt);
  EXPECT_EQ(played, song);
}

}  // namespace
}  // namespace lumarok
