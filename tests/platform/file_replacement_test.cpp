#include "platform/file_replacement.h"

#include <array>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/regular_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_home.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(directory_);
    ASSERT_TRUE(ReplaceFile(song_, "old"));
  }
  auto FileCount() const { return std::distance(fs::directory_iterator(directory_), {}); }

  test::TemporaryHome home_;
  const fs::path directory_ = home_ / "songs";
  const fs::path song_ = directory_ / "song";
};

TEST_F(FileReplacementTest, TheOldFileStaysUntilTheCommit) {
  EXPECT_TRUE(FileReplacement(song_).WriteAt(0, std::array<uint8_t, 1>{'x'}));
  EXPECT_EQ(FileCount(), 1);

  FileReplacement file(song_);
  file.WriteAt(0, std::array<uint8_t, 4>{'n', '?', 'w', '!'});
  file.WriteAt(1, std::array<uint8_t, 1>{'e'});
  EXPECT_EQ(ReadRegularFile(song_), "old");
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadRegularFile(song_), "new!");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileReplacementTest, AFullDiskLeavesTheOldFile) {
  bool committed = true;
  {
    const test::FileSizeLimit full_disk(10);
    FileReplacement file(song_);
    file.WriteAt(0, std::array<uint8_t, 100>{});
    committed = file.Commit();
  }

  EXPECT_FALSE(committed);
  EXPECT_EQ(ReadRegularFile(song_), "old");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileReplacementTest, KeepsLinksAndPermissions) {
  const fs::perms mode = fs::perms::owner_all | fs::perms::group_read;
  fs::permissions(song_, mode);
  fs::create_symlink("song", directory_ / "link");
  EXPECT_TRUE(ReplaceFile(directory_ / "link", "new"));
  EXPECT_TRUE(fs::is_symlink(directory_ / "link"));
  EXPECT_EQ(ReadRegularFile(song_), "new");
  EXPECT_EQ(fs::status(song_).permissions(), mode);
}

TEST_F(FileReplacementTest, RefusesWhatIsNotAWritableFile) {
  fs::permissions(song_, fs::perms::owner_read);
  mkfifo((directory_ / "pipe").c_str(), S_IRWXU);
  fs::create_symlink("loop", directory_ / "loop");
  for (const char* name : {"song", "pipe", "loop", "", "missing/song"}) {
    EXPECT_FALSE(ReplaceFile(directory_ / name, "")) << name;
  }
  EXPECT_EQ(ReadRegularFile(song_), "old");
  EXPECT_EQ(FileCount(), 3);
}

}  // namespace
}  // namespace platform
