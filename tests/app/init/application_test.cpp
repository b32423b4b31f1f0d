/*
 * Starts the application in a fixture over and over, with other command lines, song files and
 * settings files, and checks what a user would notice: caption, status text, message boxes,
 * playing songs and the end of the program. A test names the message boxes it expects before the
 * start that raises them. Files are planted between a quit and the next start. The last test runs
 * the built program as a child process instead and judges it by its exit and its sound.
 */
#include <random>

#include <QRegularExpression>

#include "app/shell/commands/command_table.h"
#include "app/shell/commands/menus.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/idle_work.h"
#include "tests/support/peers/child_process.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_server.h"
#include "tests/support/peers/sound_capture.h"
#include "tests/support/program_fixture.h"

namespace test {
namespace {

class ApplicationTest : public ProgramTest {
 protected:
  // 1.2 seconds long.
  std::string WriteSong(const std::string& name, decltype(SEQSAVEMIDIFILE) save) {
    AddTrack(0, {Note(0, 60, 120, 127), Note(120, 64, 120, 127)});
    // A failed save is recorded here and the path returned all the same, since the ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(save(Sequence(), (home_ / name).c_str(), nullptr));
    return home_ / name;
  }
};

TEST(EngineVersion, OnlyThreePointSomethingIsAccepted) {
  // The major version is the high byte, so 0x0300 and 0x03FF are the two ends of the accepted
  // range, and 0x02FF and 0x0400 are their neighbours. An empty text means that there is no
  // problem.
  EXPECT_TRUE(lumarok::EngineVersionProblem(0x02FF).startsWith("Requires Version 3.00"));
  EXPECT_EQ(lumarok::EngineVersionProblem(0x0300), "");
  EXPECT_EQ(lumarok::EngineVersionProblem(0x03FF), "");
  EXPECT_TRUE(lumarok::EngineVersionProblem(0x0400).contains("much newer"));
}

// Every module has added its rows, so that no menu item is greyed for want of a handler. Optional
// items, such as Send, are there only when the machine offers what they need.
TEST_F(ApplicationTest, EveryMenuItemHasItsCommand) {
  std::vector<const lumarok::MenuItem*> items;
  for (const lumarok::MenuItem& menu : lumarok::MainMenus()) items.push_back(&menu);
  // Walks the menu tree level by level in a list that grows meanwhile. That needs an index,
  // because push_back can invalidate iterators.
  for (size_t next = 0; next < items.size(); ++next) {
    for (const lumarok::MenuItem& item : items[next]->items) items.push_back(&item);
    // The children are queued before this test, so the items below an entry without a command, or
    // below an optional one, are still checked.
    if (items[next]->id == lumarok::CommandId::None || items[next]->optional) continue;
    EXPECT_NE(Shell().commands.Find(items[next]->id), nullptr) << items[next]->text;
  }
  // Without this a walk that found hardly any items would pass.
  EXPECT_GT(items.size(), 100u);
}

TEST_F(ApplicationTest, FirstStartGivesAnUntitledSongAndTheDefaultFiles) {
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled) ");
  EXPECT_EQ(StatusText(), "Press F1 for Help.");
  // This must hold before going on, as the rename below throws when the file is missing.
  ASSERT_NE(home_.Read("PATCHES.INI"), "");

  // The user's own file stays, in whatever case it is named.
  std::filesystem::rename(home_ / "PATCHES.INI", home_ / "patches.ini");
  Restart();
  // A search that minded the case would have missed the renamed file and written a second one
  // under the capital name.
  EXPECT_FALSE(std::filesystem::exists(home_ / "PATCHES.INI"));
}

TEST_F(ApplicationTest, PlayOptionEndsTheProgramUnlessTheUserStepsIn) {
  const std::string song = WriteSong("song.wrk", SEQSAVEQUORVANEFILE);
  ExpectMessage("Unknown command-line option: 'X'");
  // The unknown letter comes first, so this also shows that "play" is still recognised behind it.
  Restart({"/xplay", song});
  EXPECT_TRUE(Song().playing);
  // Two seconds outlast the song of 1.2 seconds, so its end has been reached here and in the
  // second half of the test.
  Advance(2s);
  EXPECT_TRUE(Shell().frame.HasEnded());

  Restart({"-PLAY", song});
  Type("  ");
  Advance(2s);
  EXPECT_FALSE(Song().playing);
  EXPECT_FALSE(Shell().frame.HasEnded());
}

TEST_F(ApplicationTest, TruncatedSongIsReportedAndNotPlayed) {
  WriteSong("whole.wrk", SEQSAVEQUORVANEFILE);
  const std::string whole = home_.Read("whole.wrk");
  ExpectMessage("Cannot read file");
  // The three missing bytes are the last ones, so the file begins like a good one and the loss
  // shows only at its end.
  Restart({"-PLAY", home_.Write("cut.wrk", whole.substr(0, whole.size() - 3))});
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled) ");
  EXPECT_FALSE(Song().playing);
}

TEST_F(ApplicationTest, JunkInTheSettingsFilesNeverStopsIt) {
  const auto files = {"LUMAROK.INI", "BINDINGS.INI", "PATCHES.INI", "PATCHES.BIN"};
  // The generator has its default seed, so the noise is the same in each run and a failure can be
  // repeated.
  std::minstd_rand random;
  std::string noise(4000, 0);
  std::ranges::generate(noise, random);
  Quit();
  for (const char* file : files) home_.Write(file, noise);
  Restart();

  // Every key that the program reads or writes itself, with values that make no sense.
  Quit();
  // The noise is still at the head of the file, and what the program wrote follows it. Skipping
  // 4000 characters leaves just those keys; substr throws if the file has become shorter than
  // that.
  const std::string keys =
      home_.Read("LUMAROK.INI").substr(noise.size()) +
      "[Lumarok]\nAutoSaveSeconds=\nAutoSaveChanges=\nBaseOctave=\nMetroBeep=\n"
      "LocalOnPort=\nWorkFileDir=\nRUXFileDir=\nUserName=\n"
      "[Recent Files List]\nFile0=\n";
  for (const char* junk : {"=-99999999999 -1 -1 -1 -1", "=99999999999 99999999999 1e99 0 0",
                           "=3 0 0 2000000000 2000000000", "=\xFF%s%n\""}) {
    SCOPED_TRACE(junk);
    Quit();
    // The dot does not match a line break, so each line is replaced from its first "=" to its end
    // and section lines stay. "BaseOctave=" becomes "BaseOctave=3 0 0 2000000000 2000000000" in
    // the third round.
    const QString settings = QString::fromStdString(keys).replace(QRegularExpression("=.*"), junk);
    RestartWith(settings.toStdString());
    // Called directly, so that the junk intervals are put to use now and not at some idle moment.
    App().GetIdleWork().CheckAutoSave();
    EXPECT_TRUE(Shell().frame.isVisible());
    EXPECT_TRUE(IsEnabled(CommandId::Play));
  }
}

TEST_F(ApplicationTest, JunkInTheEngineSettingsOnlyRaisesItsQuestions) {
  Quit();
  home_.Write("QEZSEQ.INI",
              "\xFF[[=\n[Options]\nTimerPeriod=-7\nTimebase=x\nSysxSendPacketSize=-1\n");
  ExpectMessage("You haven't selected any MIDI *OUT* devices", Answer::Yes);
  ExpectMessage("You haven't selected any MIDI *IN* devices", Answer::Yes);
  EXPECT_TRUE(Start());
}

// The real program, with the real timer and synthesizer.
TEST_F(ApplicationTest, PlaysASongAloudOnAFreshMachineAndExits) {
  // The song is saved while the fixture's program still runs, as it needs its sequence. It lies in
  // home_, like the recording, and not in the fresh home.
  const std::string song = WriteSong("song.mid", SEQSAVEMIDIFILE);
  Quit();
  const TemporaryHome fresh;
  const ScopedVariable no_jack = WithoutJackServer();
  // These guards need names: an unnamed one would be destroyed at once, before the child starts.
  const SoundCapture sound(home_ / "sound.raw");

  ChildProcess program({LUMAROK_PROGRAM, "-PLAY", song});
  // The option -PLAY is what lets the child end by itself. Its success can be asked for only after
  // that, hence the ASSERT.
  ASSERT_TRUE(Eventually([&] { return !program.Running(); })) << program.Output();
  EXPECT_TRUE(program.Succeeded()) << program.Output();
  EXPECT_TRUE(sound.Audible());
}

}  // namespace
}  // namespace test
