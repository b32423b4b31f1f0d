/*
 * Compiles a small patch list file and checks names and progress reports.
 */
#include "app/shell/document/patch_lists.h"

#include <gmock/gmock.h>

#include "tests/support/temporary_home.h"

namespace lumarok {
namespace {

using testing::ElementsAre;

TEST(PatchListsTest, CompilingReadsTheFileOnceWhateverHappensToItMeanwhile) {
  const test::TemporaryHome home;
  const auto ini =
      home.Write("PATCHES.INI", "[List of Lists]\nA=\nB=\n[A]\n0=Piano\n[b]\n0=Flute\n");
  std::vector<int> percentages;
  const std::vector<PatchList> lists = CompilePatchesIni(ini, [&](int percent) {
    // Replaces the file between two lists. Flute still has to come out for B, so the text must
    // have been read in full before the first report. Section [b] also shows that case is ignored.
    percentages.push_back(percent);
    home.Write("PATCHES.INI", "[List of Lists]\nA=\nB=\n[A]\n0=Organ\n[B]\n0=Oboe\n");
  });
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].patches[0], "Piano");
  EXPECT_EQ(lists[1].patches[0], "Flute");
  EXPECT_THAT(percentages, ElementsAre(50, 75));
}

}  // namespace
}  // namespace lumarok
