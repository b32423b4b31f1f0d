/*
 * Runs the file commands from scripts and checks their answers, the files written and the events
 * read back. A successful command answers 1, a failed one shows its message and answers 0.
 */
#include "tests/app/edit/rux/rux_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using testing::StartsWith;

const Events kTune = {Note(0, 60), Note(120, 64)};

class FileScriptTest : public RuxTest {};

TEST_F(FileScriptTest, NamesStartFromTheSongDirectoryAndNothingIsAsked) {
  AddTrack(2, kTune);
  EXPECT_EQ(RunScript(R"((FileSaveAs "tune"))"), "1 ");
  EXPECT_THAT(home_.Read("tune.wrk"), StartsWith(kNativeSongMagic));

  // Marks the song as changed, the state in which a question about saving could come up; FileNew
  // must go ahead without one.
  Song().CountChange();
  EXPECT_EQ(RunScript(R"((FileNew "Normal"))"), "1 ");
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled) ");
  EXPECT_EQ(RunScript(R"((FileMerge "tune"))"), "1 ");
  EXPECT_EQ(RunScript(R"((FileExtract "clip.mid"))"), "1 ");
  EXPECT_THAT(home_.Read("clip.mid"), StartsWith("MThd"));

  Song().CountChange();
  // The name lacks its extension and differs in case, yet it has to find tune.wrk.
  EXPECT_EQ(RunScript(R"((FileOpen "TUNE"))"), "1 ");
  EXPECT_EQ(EventsOfTrack(2), kTune);
  AddTrack(3, kTune);
  EXPECT_EQ(RunScript("(FileSave)"), "1 ");
  RunScript(R"((FileOpen "tune.wrk"))");
  EXPECT_EQ(EventsOfTrack(3), kTune);
}

TEST_F(FileScriptTest, AFailureIsShownAndAnswersZero) {
  ExpectMessage("Cannot find or open file");
  EXPECT_EQ(RunScript(R"((FileOpen "missing"))"), "0 ");
}

}  // namespace
}  // namespace lumarok
