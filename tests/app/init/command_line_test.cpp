/*
 * Checks how a list of arguments becomes a CommandLine: options are read until the first argument
 * that is none, which is the song, and the rest is ignored. A file of that name in the current
 * directory makes even "-play" a song.
 */
#include "app/init/command_line.h"

#include "tests/support/dialog_driver.h"
#include "tests/support/temporary_home.h"

namespace test {
namespace {

TEST(CommandLine, ReadsOptionsUpToTheFirstSong) {
  struct Case {
    std::vector<std::string> arguments;
    lumarok::CommandLine expected;
  };
  // Unknown letters are put in capitals and joined without a gap: "/x" and "-playx" give "XPLAYX",
  // and a lone "-" adds nothing. "/XICON" is an unknown X followed by a known option.
  const Case cases[] = {
      {{}, {}},
      {{"/play", "-Icon", "a.mid", "/x"}, {.play = true, .icon = true, .song = "a.mid"}},
      {{"/XICON"}, {.icon = true, .unknown_options = "X"}},
      {{"/x", "-", "-playx", "b"}, {.unknown_options = "XPLAYX", .song = "b"}},
      {{"/no/such/play", "-play"}, {.song = "/no/such/play"}},
  };
  for (const auto& [arguments, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const lumarok::CommandLine line = lumarok::ParseCommandLine(arguments);
    EXPECT_EQ(line.play, expected.play);
    EXPECT_EQ(line.icon, expected.icon);
    EXPECT_EQ(line.unknown_options, expected.unknown_options);
    EXPECT_EQ(line.song, expected.song);
  }
}

TEST(CommandLine, FindsASongInTheCurrentDirectoryWhateverItsName) {
  const TemporaryHome directory;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(directory.Path());
  directory.Write("-play", "");
  directory.Write("tune.wrk", "");
  for (const std::string name : {"-play", "tune.wrk", "tune"}) {
    EXPECT_EQ(lumarok::ParseCommandLine({&name, 1}).song, std::filesystem::current_path() / name);
  }
  // The current directory belongs to the whole process, so later tests would otherwise start in a
  // deleted one.
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace test
