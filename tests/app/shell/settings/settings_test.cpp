/*
 * Checks that settings are read at start with their limits and fallbacks, and that writing to a
 * settings file changes nothing but the keys meant.
 */
#include "app/shell/settings/settings.h"

#include "tests/support/program_fixture.h"

namespace test {
namespace {

using SettingsTest = ProgramTest;

TEST_F(SettingsTest, AreReadAtStartAndPassedToTheEngine) {
  EXPECT_EQ(SEQGETSEQPARAM(0, SequenceParam::LocalOnPort), -1);
  EXPECT_EQ(Shell().settings.work_dir, home_.Path());

  // The octave of 100 is cut to 89, and port 3 becomes 2, as the file counts ports from 1 and the
  // engine from 0. The template directory follows WorkFileDir when it has no entry, and an empty
  // WaveFileDir falls back to the home directory.
  RestartWith(
      "[lumarok]\nBaseOctave=100\nLocalOnPort=3\nMetroBeep=0\nPostRedraws=0\nShareDrivers=2\n"
      "WorkFileDir=/songs\nWaveFileDir=\nUserName=Ada\n");
  const lumarok::Settings& settings = Shell().settings;
  EXPECT_EQ(settings.base_octave, 89);
  EXPECT_EQ(SEQGETSEQPARAM(0, SequenceParam::LocalOnPort), 2);
  EXPECT_EQ(SEQGETSEQPARAM(0, SequenceParam::MetroBeep), 0);
  EXPECT_TRUE(!settings.post_redraws && settings.share_drivers && settings.rewind_at_end);
  EXPECT_EQ(settings.template_dir, "/songs");
  EXPECT_EQ(settings.wave_file_dir, home_.Path());
  EXPECT_EQ(settings.user_name, "Ada");

  RestartWith("[Lumarok]\nBaseOctave=-20\n");
  EXPECT_EQ(Shell().settings.base_octave, -8);
}

TEST_F(SettingsTest, WritingSeveralKeysKeepsTheOthers) {
  home_.Write("other.ini", "[A]\nKept=1\nold=2\n");
  // Names match in any case: "Old" replaces "old" in its place, and "New" goes to the end.
  EXPECT_TRUE(lumarok::ProfileFile("OTHER.INI").WriteKeys("A", {{"Old", "3"}, {"New", "4"}}));
  EXPECT_EQ(home_.Read("other.ini"), "[A]\nKept=1\nOld=3\nNew=4\n");
}

TEST_F(SettingsTest, LineBreakNeverReachesTheFile) {
  ExpectMessage("Cannot write to profile file.");
  // Written as it stands, the value would add a second line that reads as a setting of its own.
  EXPECT_FALSE(Shell().settings.WriteIniString("Lumarok", "WorkFileDir", "a\nShareDrivers=1"));
  EXPECT_EQ(Setting("Lumarok", "ShareDrivers"), "");
}

}  // namespace
}  // namespace test
