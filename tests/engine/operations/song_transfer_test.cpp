/*
 * Checks what loading and saving promise whatever the song holds: equal bytes on disk and in
 * memory, old files that outlive a failed save, and the error for each way to fail. The fixture
 * puts one Probe event into song_, and the engine calls Proc for it during a transfer. Proc hands
 * over to on_save_ or on_load_, which a test replaces to refuse, to move about in the file or to
 * interfere with the song.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "tests/engine/files/song_file_fixture.h"
#include "tests/support/file_size_limit.h"

namespace test {
namespace {

using testing::ElementsAre;

// A song with one event of a kind whose loading and saving each test decides.
class SongTransfer : public SongFileTest {
 protected:
  void SetUp() override {
    SongFileTest::SetUp();
    // The hooks are static and outlive a test, so they are reset here; one left over could refer
    // to locals that are gone.
    on_save_ = on_load_ = [](HFILE) { return true; };
    AddStream(song_, {EventRecord::Make(0, SEQREGISTEREVENTKIND("Probe", Proc, 0))});
  }

  bool SaveToDisk() { return SEQSAVEQUORVANEFILE(song_, path_.c_str(), nullptr); }
  HSEQ LoadFromDisk() { return SEQLOADQUORVANEFILE(path_.c_str(), 0); }

  // Registered as a plain function pointer, so it has no fixture object and reaches the hooks
  // through static members. Messages other than Save and Load succeed.
  static uint16_t Proc(KindMessage message, EventRecord*, HFILE file) {
    if (message == KindMessage::Save) return on_save_(file);
    return message != KindMessage::Load || on_load_(file);
  }

  static inline std::function<bool(HFILE)> on_save_;
  static inline std::function<bool(HFILE)> on_load_;
  const std::filesystem::path path_ = home_ / "song.wrk";
};

TEST_F(SongTransfer, DiskAndMemoryHoldTheSameWhateverTheBufferCutsThrough) {
  // One text of 100000 bytes and thousands of small events, so that the ends of a buffer fall
  // inside long data as well as between and within short fields.
  Events events = {TextEvent(0, std::string(100'000, 'x')), TextEvent(0, "short")};
  for (uint32_t time = 0; time < 20'000; ++time) events.push_back(Note(time, time % 128, time));
  AddStream(song_, events, 1);
  const std::string in_memory = SaveHex(SEQSAVEQUORVANEFILE, song_);

  ASSERT_TRUE(SaveToDisk());
  const std::string on_disk = home_.Read("song.wrk");
  // EXPECT_TRUE keeps a failure from printing both files in full.
  EXPECT_TRUE(FromHex(in_memory) == std::vector<uint8_t>(on_disk.begin(), on_disk.end()));
  EXPECT_TRUE(SaveHex(SEQSAVEQUORVANEFILE, LoadFromDisk()) == in_memory);
}

TEST_F(SongTransfer, AFailedSaveLeavesTheOldFileAndNothingElse) {
  home_.Write("song.wrk", "the good copy");
  const auto expect_failure = [&] {
    EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotWrite);
    EXPECT_EQ(home_.Read("song.wrk"), "the good copy");
    // Besides the song there may be just the settings file, so a partly written file left in the
    // directory would be noticed.
    for (const auto& entry : std::filesystem::directory_iterator(home_.Path())) {
      EXPECT_THAT(entry.path().filename().string(), testing::AnyOf("song.wrk", "QEZSEQ.INI"));
    }
  };
  bool saved = true;
  {
    const FileSizeLimit full_disk(100);
    saved = SaveToDisk();
  }
  EXPECT_FALSE(saved);
  expect_failure();

  on_save_ = [](HFILE) { return false; };
  EXPECT_FALSE(SaveToDisk());
  expect_failure();
  // Starts as a value that is no result, to show that a failed save sets it to 0.
  HMEMORY block = 77;
  EXPECT_FALSE(SEQSAVEQUORVANEFILE(song_, nullptr, &block));
  EXPECT_EQ(block, 0u);
}

TEST_F(SongTransfer, SaysWhyItCannotBegin) {
  const auto pipe = home_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), S_IRWXU), 0);
  // A directory that does not exist, a path that is a directory, and a pipe. A plain open of a
  // pipe would wait for its other end, so it has to be refused without waiting.
  for (const auto& path : {home_ / "no/such.wrk", home_.Path(), pipe}) {
    EXPECT_EQ(SEQLOADQUORVANEFILE(path.c_str(), 0), 0);
    EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotOpen) << path;
    EXPECT_FALSE(SEQSAVEQUORVANEFILE(song_, path.c_str(), nullptr));
    EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotOpen) << path;
  }
  EXPECT_EQ(SEQLOADQUORVANEFILE(nullptr, 12345), 0);
  EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotOpen);
  EXPECT_FALSE(SEQSAVEQUORVANEFILE(song_, nullptr, nullptr));
  EXPECT_FALSE(SEQSAVEQUORVANEFILE(song_ + 1, path_.c_str(), nullptr));
  EXPECT_EQ(SEQGETFILEERROR(), FileError::General);

  // Song 0 counts as success, but nothing is written.
  EXPECT_TRUE(SEQSAVEQUORVANEFILE(0, path_.c_str(), nullptr));
  EXPECT_EQ(SEQGETFILEERROR(), FileError::None);
  EXPECT_FALSE(std::filesystem::exists(path_));

  // The file is good; the load fails because every song the engine can hold has been created by
  // then.
  ASSERT_TRUE(SaveToDisk());
  while (SEQCREATESEQ(0, 0)) continue;
  EXPECT_EQ(LoadFromDisk(), 0);
  EXPECT_EQ(SEQGETFILEERROR(), FileError::OutOfMemory);
}

TEST_F(SongTransfer, LetsKindsSeekReadAndWriteOnlyWhileItLasts) {
  on_save_ = [](HFILE file) {
    const uint32_t length = 3;
    const int32_t start = SEQIOSEEK(file, 0, SeekOrigin::Current);
    EXPECT_EQ(SEQIOWRITE(file, "....abc", 7), 7u);
    EXPECT_EQ(SEQIOWRITE(kQueryOnly, "x", 1), 0u);
    // Seven bytes back from the end is where the four dots begin, and the length replaces them.
    // This leaves the position in front of "abc", so whatever the engine writes next must not go
    // there, or the load below would not find the letters.
    EXPECT_EQ(SEQIOSEEK(file, 7, SeekOrigin::BackFromEnd), start);
    return SEQIOWRITE(file, &length, sizeof length) == sizeof length;
  };
  HMEMORY block = 0;
  ASSERT_TRUE(SaveToDisk());
  ASSERT_TRUE(SEQSAVEQUORVANEFILE(song_, nullptr, &block));
  const int32_t size = SEQMEMSIZE(block);

  std::vector<int64_t> answers;
  on_load_ = [&](HFILE file) {
    char bytes[8] = {};
    SEQIOSEEK(file, 4, SeekOrigin::Current);
    SEQIOREAD(file, bytes, 3);
    EXPECT_STREQ(bytes, "abc");
    // A braced list is evaluated from left to right, so each call starts where the one before it
    // ended. With two bytes left, a read of three gives 2 from disk and 0 from memory. Seeking to
    // 5000 stops at the end of the file, and going back 5000 from there gives -1 on disk and 0 in
    // memory.
    answers = {SEQIOSEEK(file, 2, SeekOrigin::BackFromEnd), SEQIOREAD(file, bytes, 3),
               SEQIOSEEK(file, 5000, SeekOrigin::Start),
               SEQIOSEEK(file, -5000, SeekOrigin::Current)};
    return true;
  };
  // The hook leaves the position far from its event, and the load still succeeds.
  EXPECT_NE(LoadFromDisk(), 0);
  EXPECT_THAT(answers, ElementsAre(size - 2, 2, size, -1));
  EXPECT_NE(SEQLOADQUORVANEFILE(nullptr, block), 0);
  EXPECT_THAT(answers, ElementsAre(size - 2, 0, size, 0));

  // No transfer is running now, so the handle is refused.
  EXPECT_EQ(SEQIOWRITE(1, "x", 1), 0u);
  EXPECT_EQ(SEQIOSEEK(1, 0, SeekOrigin::Start), -1);
  EXPECT_TRUE(SEQMEMFREE(block));
  EXPECT_FALSE(SEQMEMFREE(block));

  on_load_ = [](HFILE) { return false; };
  EXPECT_EQ(LoadFromDisk(), 0);
  EXPECT_EQ(SEQGETFILEERROR(), FileError::OutOfMemory);
}

TEST_F(SongTransfer, SurvivesAKindThatPullsTheGroundFromUnderIt) {
  AddStream(song_, {Note(0, 60)}, 1);
  // A save within a save is refused. The hook then destroys the song being saved, and the outer
  // save must still finish, with None as its error.
  on_save_ = [&](HFILE) {
    EXPECT_FALSE(SaveToDisk());
    return SEQDESTROYSEQ(song_);
  };
  HMEMORY block = 0;
  ASSERT_TRUE(SEQSAVEQUORVANEFILE(song_, nullptr, &block));
  EXPECT_EQ(SEQGETFILEERROR(), FileError::None);

  // The block is freed while it is being read. The note on track 1 comes after the Probe event in
  // the file, so finding it shows that the rest could still be read.
  on_load_ = [&](HFILE) {
    EXPECT_EQ(SEQLOADQUORVANEFILE(nullptr, block), 0);
    return SEQMEMFREE(block);
  };
  const HSEQ loaded = SEQLOADQUORVANEFILE(nullptr, block);
  EXPECT_THAT(EventsOf(StreamsOf(loaded).at(1)), ElementsAre(Note(0, 60)));
}

}  // namespace
}  // namespace test
