/*
 * Checks in a real directory that new contents are collected in a temporary file beside the old
 * one and take its place only on commit. The fixture provides a directory with one file, so
 * counting entries shows whether a temporary file was left behind. The later tests plant files
 * under temporary names and check which of them a commit clears, going by name, owner, lock and
 * kind.
 */
#include "platform/file_replacement.h"

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The file does not exist yet, so this also relies on ReplaceFile creating one.
    ASSERT_TRUE(ReplaceFile(song_, "old"));
  }
  auto FileCount() const { return std::distance(fs::directory_iterator(directory_), {}); }

  test::TemporaryHome home_;
  const fs::path directory_ = home_ / "songs";
  const fs::path song_ = directory_ / "song";
};

TEST_F(FileReplacementTest, TheOldFileStaysUntilTheCommit) {
  // The replacement is destroyed at the end of this statement without a commit and must take its
  // temporary file along.
  EXPECT_TRUE(FileReplacement(song_).WriteAt(0, std::array<uint8_t, 1>{'x'}));
  EXPECT_EQ(FileCount(), 1);

  FileReplacement file(song_);
  file.WriteAt(0, std::array<uint8_t, 4>{'n', '?', 'w', '!'});
  // Writes may overlap: this one turns "n?w!" into "new!".
  file.WriteAt(1, std::array<uint8_t, 1>{'e'});
  EXPECT_EQ(ReadRegularFile(song_), "old");
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadRegularFile(song_), "new!");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileReplacementTest, AFullDiskLeavesTheOldFile) {
  // Declared outside the block so that the size limit is lifted again before the checks run.
  bool committed = true;
  {
    const test::FileSizeLimit full_disk(10);
    FileReplacement file(song_);
    // The result is ignored on purpose of the check: 100 bytes exceed the limit of 10, and Commit
    // must still report the failed write.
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
  // The target is relative to the link's own directory. Renaming onto the link itself would
  // replace the link and leave the song old.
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
  // In order: a read-only file, a pipe, a link to itself, the directory itself and a file in a
  // missing directory. Renaming needs no write permission on the old file, so the first is refused
  // only if its mode is checked.
  for (const char* name : {"song", "pipe", "loop", "", "missing/song"}) {
    EXPECT_FALSE(ReplaceFile(directory_ / name, "")) << name;
  }
  EXPECT_EQ(ReadRegularFile(song_), "old");
  EXPECT_EQ(FileCount(), 3);
}

// Returns the id of a process that has ended and been waited for, so that it no longer names even
// a zombie. _exit keeps the child from running the test program's exit handlers.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(EXIT_SUCCESS);
  waitpid(child, nullptr, 0);
  return child;
}

std::string Temporary(pid_t writer, std::string_view random = "0123abcd") {
  return fmt::format(".lumarok-{}-{}", writer, random);
}

// A commit clears the temporary files that writers which have ended left beside it, and nothing
// else: not a name of another form, nor a file of a live writer or of another user.
TEST_F(FileReplacementTest, ACommitRemovesWhatEndedWritersLeft) {
  const pid_t ended = EndedProcess();
  const std::string left = Temporary(ended);
  // Each name misses the form in one point: capital digits, seven digits, a suffix, a leading zero
  // in the process id, no leading dot. The last two are well formed but belong to this process and
  // to process 1, which are alive.
  const std::vector<std::string> kept = {
      Temporary(ended, "0123ABCD"),
      Temporary(ended, "0123abc"),
      Temporary(ended) + ".bak",
      fmt::format(".lumarok-0{}-0123abcd", ended),
      fmt::format("lumarok-{}-0123abcd", ended),
      Temporary(getpid()),
      Temporary(1),
  };
  // These names have the right form and an ended writer, so only the lock, the file type or the
  // owner can save them.
  const std::string locked = Temporary(ended, "11111111");
  const std::string folder = Temporary(ended, "22222222");
  const std::string link = Temporary(ended, "33333333");
  const std::string foreign = Temporary(ended, "44444444");
  // Not through ReplaceFile, which would already clear some of them.
  for (const std::string& name : kept) std::ofstream(directory_ / name) << "x";
  for (const std::string& name : {left, locked, foreign}) std::ofstream(directory_ / name) << "x";
  const int lock = open((directory_ / locked).c_str(), O_RDONLY | O_CLOEXEC);
  // flock locks belong to the open file, so this one also blocks another descriptor opened by the
  // same process.
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  fs::create_directory(directory_ / folder);
  fs::create_symlink("song", directory_ / link);
  // Giving a file away needs privileges. Without them it stays the user's own, and the commit must
  // remove it like the first.
  const bool other_owner = chown((directory_ / foreign).c_str(), geteuid() + 1, getegid()) == 0;

  ASSERT_TRUE(ReplaceFile(song_, "new"));
  close(lock);
  EXPECT_FALSE(fs::exists(directory_ / left));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(directory_ / name)) << name;
  for (const std::string& name : {locked, folder, link}) {
    // symlink_status looks at the link itself instead of following it to the song.
    EXPECT_TRUE(fs::exists(fs::symlink_status(directory_ / name))) << name;
  }
  EXPECT_EQ(fs::exists(directory_ / foreign), other_owner);
  EXPECT_EQ(ReadRegularFile(song_), "new");
}

TEST_F(FileReplacementTest, AWriterLocksItsTemporaryFile) {
  FileReplacement file(song_);
  ASSERT_TRUE(file.IsOpen());
  for (const auto& entry : fs::directory_iterator(directory_)) {
    if (entry.path() == song_) continue;
    const int descriptor = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(flock(descriptor, LOCK_EX | LOCK_NB), 0) << entry.path();
    close(descriptor);
  }
  // The song and one temporary file, which proves that the loop above had a file to test.
  EXPECT_EQ(FileCount(), 2);
}

}  // namespace
}  // namespace platform
