/*
 * Checks how the program directory is chosen from environment variables and how file names are
 * found regardless of case, with everything inside a temporary directory.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_variable.h"
#include "tests/support/temporary_home.h"

namespace platform {
namespace {

TEST(Paths, TheProgramDirectoryFollowsTheEnvironmentAndIsCreated) {
  const test::TemporaryHome root;
  const test::ScopedVariable home("HOME", root.Path());
  // An empty variable counts as unset and a relative data directory is ignored, so the path falls
  // back to HOME.
  const test::ScopedVariable unset("LUMAROK_HOME", "");
  const test::ScopedVariable unusable("XDG_DATA_HOME", "relative");
  EXPECT_EQ(ProgramDirectory(), root / ".local/share/lumarok");

  const test::ScopedVariable data("XDG_DATA_HOME", root / "data");
  EXPECT_EQ(ProgramDirectory(), root / "data/lumarok");

  // This variable outranks the other two and is used without a subdirectory added.
  const test::ScopedVariable chosen("LUMAROK_HOME", root / "a/b");
  EXPECT_EQ(ProgramDirectory(), root / "a/b");
  EXPECT_TRUE(std::filesystem::is_directory(root / "a/b"));
}

TEST(Paths, FindsANameInAnyCaseButPrefersTheExactOne) {
  const test::TemporaryHome root;
  const std::filesystem::path directory = root.Path();
  // When nothing matches, the wanted name comes back unchanged, even in a missing directory.
  EXPECT_EQ(FindInAnyCase(directory / "missing", "A.INI"), directory / "missing/A.INI");
  root.Write("a.ini", "");
  EXPECT_EQ(FindInAnyCase(directory, "A.INI"), directory / "a.ini");
  root.Write("A.INI", "");
  EXPECT_EQ(FindInAnyCase(directory, "A.INI"), directory / "A.INI");
  EXPECT_EQ(FindInAnyCase(directory, "a.ini"), directory / "a.ini");
}

}  // namespace
}  // namespace platform
