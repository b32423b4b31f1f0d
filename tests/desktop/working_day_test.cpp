// A day's work with the real program on a desktop of its own, driven with keys and the mouse, with
// a keyboard on a real JACK server. It is judged by the files it leaves: the MIDI file it exports,
// read by midicsv, and the list it prints, read by pdftotext.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/midicsv_notes.h"
#include "tests/support/peers/child_process.h"
#include "tests/support/peers/desktop.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_server.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temporary_home.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr int kPpq = 120;               // Of the Normal template.
constexpr int kSixteenth = kPpq / 4;    // The grid that Quantize offers first.
constexpr int kPlayedVelocity = 64;     // jack_midiseq's.
constexpr int kDrawnVelocity = 100;     // Of a note that a view adds.
constexpr milliseconds kCountIn(2400);  // A measure of 4/4 at 100 BPM.
constexpr milliseconds kTake(3000);
// A view is no window of its own on the X server, so nothing tells when it is up.
constexpr milliseconds kNewView(2500);

constexpr char kFrame[] = "^Quorvane Professional - ";

// C and E, over and over, twice a second.
std::vector<std::string> KeyboardPlayer() {
  const std::string second = std::to_string(kJackSampleRate);
  const std::string half = std::to_string(kJackSampleRate / 2);
  const std::string quarter = std::to_string(kJackSampleRate / 4);
  return {"jack_midiseq", "keyboard", second, "0", "60", quarter, half, "64", quarter};
}

std::string PdfText(const fs::path& pdf, const fs::path& text) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream file(text);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The printer writes the end of the file last, once the Printing box has gone.
bool IsWhole(const fs::path& pdf) {
  std::ifstream file(pdf, std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(file), {}};
  return content.find("%%EOF", content.size() < 16 ? 0 : content.size() - 16) != std::string::npos;
}

int CountLines(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

class WorkingDayTest : public testing::Test {
 protected:
  WorkingDayTest() : keyboard_(jack_.StartPeer(KeyboardPlayer(), "keyboard:out")) {}

  void StartProgram(const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> command = {LUMAROK_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_.emplace(command);
    ASSERT_TRUE(desktop_.WaitForWindow(kFrame)) << program_->Output();
    Desktop::Settle(milliseconds(1500));
    desktop_.Activate(kFrame);
  }

  // Keys for the frame, or for the view in it that has the keyboard.
  void Press(const std::vector<std::string>& keys) {
    desktop_.Focus(kFrame);
    desktop_.Press(keys);
  }

  void ChooseMenu(const std::vector<std::string>& keys) {
    desktop_.Focus(kFrame);
    desktop_.ChooseMenu(keys);
  }

  void ExitProgram() {
    Press({"alt+F4"});
    ASSERT_TRUE(Eventually([&] { return !program_->Running(); })) << "it would not exit";
    EXPECT_TRUE(program_->Succeeded()) << program_->Output();
  }

  // Fills in the From and Thru of an edit dialog that has just opened, and finishes it.
  void EditWholeSong(const std::string& dialog, const std::vector<std::string>& more = {}) {
    ASSERT_TRUE(desktop_.WaitForWindow("^" + dialog + "$"));
    desktop_.Focus("^" + dialog + "$");
    desktop_.Press({"Tab"});
    desktop_.Type("9:01:000");
    desktop_.Press(more);
    desktop_.Press({"Return"});
    ASSERT_TRUE(desktop_.WaitForNoWindow("^" + dialog + "$"));
  }

  void SaveAs(const fs::path& file) {
    ChooseMenu({"alt+f", "a"});
    ASSERT_TRUE(desktop_.WaitForWindow("^Save As$"));
    desktop_.Focus("^Save As$");
    desktop_.Type(file.string());
    desktop_.Press({"Return"});
    ASSERT_TRUE(desktop_.WaitForNoWindow("^Save As$"));
  }

  TemporaryHome home_;  // The program's directory; also where the PDF goes.
  const ScopedVariable user_home_{"HOME", home_.Path().string()};
  const ScopedVariable qt_platform_{"QT_QPA_PLATFORM", "xcb"};
  const ScopedVariable no_sound_card_{"SDL_AUDIODRIVER", "dummy"};
  const ScopedVariable leaks_{"LSAN_OPTIONS", "suppressions=" THIRD_PARTY_LEAKS};
  Desktop desktop_;
  JackServer jack_;
  std::unique_ptr<ChildProcess> keyboard_;
  std::optional<ChildProcess> program_;
};

TEST_F(WorkingDayTest, RecordEditSaveReopenPrintAndExport) {
  const fs::path song = home_ / "day.wrk";
  const fs::path exported = home_ / "day.mid";
  StartProgram();

  // The keyboard becomes the input.
  ChooseMenu({"alt+s", "v"});
  ASSERT_TRUE(desktop_.WaitForWindow("^MIDI Devices$"));
  desktop_.Focus("^MIDI Devices$");
  desktop_.Press({"space", "Return"});
  ASSERT_TRUE(desktop_.WaitForNoWindow("^MIDI Devices$"));

  // A take on the first track, after the count-in.
  Press({"r"});
  ASSERT_TRUE(desktop_.WaitForWindow("^Count-in$"));
  Desktop::Settle(kCountIn);
  ASSERT_TRUE(desktop_.WaitForNoWindow("^Count-in$"));
  Desktop::Settle(kTake);
  Press({"space"});
  ASSERT_TRUE(desktop_.WaitForWindow(std::string(kFrame) + "\\(Untitled\\)\\*$"));

  ChooseMenu({"alt+e", "q"});
  EditWholeSong("Quantize");

  // A note from the piano roll and one from the staff, both to the right of Now.
  ChooseMenu({"alt+v", "n", "p"});
  Desktop::Settle(kNewView);
  desktop_.ControlClick(500, 400);
  Press({"ctrl+F4"});
  ChooseMenu({"alt+v", "n", "s"});
  Desktop::Settle(kNewView);
  desktop_.ControlClick(900, 398);
  Press({"ctrl+F4"});

  // An octave up, taken back.
  ChooseMenu({"alt+e", "n"});
  EditWholeSong("Transpose", {"alt+a", "ctrl+a", "1", "2"});
  Press({"ctrl+z"});

  SaveAs(song);
  ASSERT_TRUE(desktop_.WaitForWindow(std::string(kFrame) + "DAY\\.WRK $"));
  ExitProgram();

  StartProgram({song.string()});
  ASSERT_TRUE(desktop_.WaitForWindow(std::string(kFrame) + "DAY\\.WRK $"));
  ChooseMenu({"alt+v", "n", "e"});
  Desktop::Settle(kNewView);
  ChooseMenu({"alt+f", "p"});
  ASSERT_TRUE(desktop_.WaitForWindow("^Print$"));
  desktop_.Focus("^Print$");
  desktop_.Press({"Return"});
  ASSERT_TRUE(desktop_.WaitForNoWindow("^Print$"));
  ASSERT_TRUE(Eventually([&] { return IsWhole(home_ / "DAY.pdf"); })) << "nothing printed";
  ASSERT_TRUE(desktop_.WaitForNoWindow("^Printing$"));
  SaveAs(exported);
  ASSERT_TRUE(desktop_.WaitForWindow(std::string(kFrame) + "DAY\\.MID $"));
  ExitProgram();

  const std::vector<ListedNote> notes =
      NotesInListing(MidicsvListing(exported, home_ / "csv"), kPpq);
  int played = 0, drawn = 0;
  for (const ListedNote& note : notes) {
    SCOPED_TRACE(testing::Message() << "note " << note.key << " at " << note.time);
    ASSERT_TRUE(note.end);
    if (note.velocity == kDrawnVelocity) {
      ++drawn;
      continue;
    }
    ++played;
    EXPECT_EQ(note.velocity, kPlayedVelocity);
    EXPECT_THAT(note.key, testing::AnyOf(60, 64)) << "the transposition is still there";
    EXPECT_EQ(note.time % kSixteenth, 0) << "not quantized";
    EXPECT_EQ((*note.end - note.time + 1) % kSixteenth, 0) << "not quantized";
  }
  EXPECT_GE(played, 6);
  EXPECT_EQ(drawn, 2);

  const std::string listing = PdfText(home_ / "DAY.pdf", home_ / "pdf.txt");
  EXPECT_THAT(listing, testing::HasSubstr("\"DAY.WRK\""));
  EXPECT_THAT(listing, testing::HasSubstr("Page 1"));
  EXPECT_EQ(CountLines(listing, std::regex(" Note +[A-G]")), static_cast<int>(notes.size()));
}

}  // namespace
}  // namespace test
