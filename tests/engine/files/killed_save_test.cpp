/*
 * Saves songs in forked children that are killed or stopped partway, then checks from the parent
 * that the file on disk is still whole. Each test runs once for the native format and once for
 * MIDI files. SetUp leaves the old song in the file and keeps the bytes of both versions for
 * comparison.
 */
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/file_size_limit.h"

namespace test {
namespace {

using SaveProc = uint16_t (*)(HSEQ, const char*, HMEMORY*);

// The file holds the old song, and a child process is about to save a longer one over it.
class KilledSave : public EngineTest, public testing::WithParamInterface<SaveProc> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    old_song_ = SEQCREATESEQ(0, 0);
    AddStream(old_song_, {Note(0, 50)});
    Events notes;
    for (uint32_t time = 0; time < 20'000; ++time) notes.push_back(Note(time, 60, 1));
    AddStream(song_, notes);

    // The new song is saved first just to learn its bytes; the old one must come last, since the
    // tests expect to find it in the file.
    ASSERT_TRUE(Save(song_));
    new_file_ = File();
    ASSERT_TRUE(Save(old_song_));
    old_file_ = File();
  }

  bool Save(HSEQ song) { return GetParam()(song, (home_ / "song").c_str(), nullptr); }
  std::string File() const { return home_.Read("song"); }

  static pid_t StartChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child != 0) return child;
    work();
    // Leaves without running exit handlers or static destructors, which belong to the parent's
    // test run.
    _exit(EXIT_SUCCESS);
  }

  static bool WasKilled(pid_t child) {
    int status = 0;
    // A child that got to the end of its work exits normally and fails this check, so a save that
    // was never interrupted cannot pass unnoticed.
    return waitpid(child, &status, 0) == child && testing::KilledBySignal(SIGKILL)(status);
  }

  static bool WasStopped(pid_t child) {
    int status = 0;
    // Without WUNTRACED the wait would not return for a stopped child, which never ends by itself.
    return waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status);
  }

  // A child that saves `song` to `path` and stops for good, killed or stopped by `signal`, once
  // the file has `written` bytes.
  pid_t StartSaveThatEnds(HSEQ song, const std::filesystem::path& path, uintmax_t written,
                          int signal) {
    return StartChild([&] {
      const FileSizeLimit limit(written);
      stop_signal_ = signal;
      // The system raises SIGXFSZ when a write would pass the size limit. A signal handler can't
      // capture, so it reads the signal to raise from a static.
      std::signal(SIGXFSZ, [](int) { raise(stop_signal_); });
      GetParam()(song, path.c_str(), nullptr);
    });
  }

  static std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  // Changed in the child alone; the parent's copy keeps this value after the fork.
  static inline int stop_signal_ = SIGKILL;

  HSEQ old_song_ = 0;
  std::string old_file_;
  std::string new_file_;
};

TEST_P(KilledSave, InTheMiddleOfWritingLeavesTheOldFile) {
  // The last length is one byte short of the complete file, so even a nearly finished save must
  // not show.
  for (const size_t written : {size_t{0}, size_t{10}, new_file_.size() / 2, new_file_.size() - 1}) {
    ASSERT_TRUE(WasKilled(StartChild([&] {
      const FileSizeLimit limit(written);
      std::signal(SIGXFSZ, [](int) { raise(SIGKILL); });
      Save(song_);
    })));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
    EXPECT_TRUE(File() == old_file_) << "after " << written << " bytes";
  }
  ASSERT_TRUE(Save(song_));
  EXPECT_TRUE(File() == new_file_);
}

TEST_P(KilledSave, AtAnyMomentLeavesTheOldFileOrTheNewOne) {
  for (int milliseconds = 0; milliseconds < 40; milliseconds += 2) {
    const pid_t child = StartChild([&] {
      // Ends only when a save fails; the child then exits normally and WasKilled reports it.
      while (Save(song_) && Save(old_song_)) {
      }
    });
    // A failed fork gives -1, and kill(-1, SIGKILL) would hit every process the user may signal.
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    kill(child, SIGKILL);
    ASSERT_TRUE(WasKilled(child));
    EXPECT_TRUE(File() == old_file_ || File() == new_file_) << "after " << milliseconds << " ms";
  }
}

// What a killed save leaves beside the song goes with the next save that succeeds; what a save
// that is still going on writes stays.
TEST_P(KilledSave, ASaveRemovesWhatKilledSavesLeftButNotWhatALiveOneWrites) {
  const HSEQ large = SEQCREATESEQ(0, 0);
  Events notes;
  for (uint32_t time = 0; time < 400'000; ++time) notes.push_back(Note(time, 60 + time % 12, 1));
  AddStream(large, notes);
  const std::filesystem::path folder = home_ / "songs";
  std::filesystem::create_directory(folder);
  const auto path = folder / "song";
  const auto save = [&] { return GetParam()(large, path.c_str(), nullptr); };
  ASSERT_TRUE(save());
  const uintmax_t size = std::filesystem::file_size(path);

  for (const uintmax_t written : {size / 3, size * 2 / 3}) {
    ASSERT_TRUE(WasKilled(StartSaveThatEnds(large, path, written, SIGKILL)));
  }
  std::set<std::string> left = NamesIn(folder);
  left.erase("song");
  // One leftover from each killed save.
  ASSERT_EQ(left.size(), 2u);

  const pid_t live = StartSaveThatEnds(large, path, size / 2, SIGSTOP);
  ASSERT_TRUE(WasStopped(live));
  // Taken while the stopped child holds its unfinished file. Without the two old leftovers, the
  // song and that file remain, and the next save must keep both.
  std::set<std::string> expected = NamesIn(folder);
  for (const std::string& name : left) expected.erase(name);
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_TRUE(save());
  EXPECT_EQ(NamesIn(folder), expected);

  // SIGKILL also ends a stopped process. Its file is now a leftover like the others, and the last
  // save clears it away.
  kill(live, SIGKILL);
  ASSERT_TRUE(WasKilled(live));
  EXPECT_TRUE(save());
  EXPECT_EQ(NamesIn(folder), std::set<std::string>{"song"});
}

INSTANTIATE_TEST_SUITE_P(BothFormats, KilledSave,
                         testing::Values(SEQSAVEQUORVANEFILE, SEQSAVEMIDIFILE));

}  // namespace
}  // namespace test
