/*
 * Checks how banks of system exclusive data move between the engine and files. Each test gets a
 * fresh bank in song_; Load writes bytes to a file and loads that, and Saved saves the bank and
 * returns what the file then holds. Since loading appends, Saved also shows whether a refused file
 * left anything in the bank.
 */
#include <filesystem>
#include <string>

#include "tests/support/engine_fixture.h"
#include "tests/support/file_size_limit.h"

namespace test {
namespace {

class SysxFile : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bank_ = SEQCREATESYSXBANK(song_);
  }

  bool Load(std::string_view contents) {
    return SEQLOADSYSXBANK(bank_, home_.Write("in.syx", contents).c_str());
  }
  std::string Saved() {
    EXPECT_TRUE(SEQSAVESYSXBANK(bank_, (home_ / "out.syx").c_str()));
    return home_.Read("out.syx");
  }

  HSYSX bank_ = 0;
};

TEST_F(SysxFile, LoadingAppendsAndSavingReplaces) {
  home_.Write("out.syx", "old");
  // An empty bank still saves, and leaves an empty file in place of the old one.
  EXPECT_EQ(Saved(), "");

  const std::string dump = "\xF0" + std::string(100'000, 'a') + "\xF7";
  EXPECT_TRUE(Load("\xF0\xF7"));
  EXPECT_TRUE(Load(dump));
  EXPECT_EQ(Saved(), "\xF0\xF7" + dump);
}

TEST_F(SysxFile, AFailedSaveLeavesTheOldFile) {
  ASSERT_TRUE(Load("\xF0" + std::string(10'000, 'a') + "\xF7"));
  const std::string path = home_.Write("out.syx", "the good copy");
  bool saved = true;
  {
    // The dump has 10002 bytes, far over the limit. The scope lifts the limit again before the
    // results are checked.
    const FileSizeLimit full_disk(100);
    saved = SEQSAVESYSXBANK(bank_, path.c_str());
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotWrite);
  EXPECT_EQ(home_.Read("out.syx"), "the good copy");
}

TEST_F(SysxFile, AnythingElseLeavesTheBankAsItWas) {
  ASSERT_TRUE(Load("\xF0\x01\xF7"));
  // Nothing at all, a start or an end alone, and data that lacks one of the two.
  for (const char* contents : {"", "\xF0", "\xF7", "\x41\xF7", "\xF0\x41"}) {
    EXPECT_FALSE(Load(contents));
    EXPECT_EQ(SEQGETFILEERROR(), FileError::NotSysx);
  }
  EXPECT_EQ(Saved(), "\xF0\x01\xF7");
}

TEST_F(SysxFile, NeedsABankAndAFile) {
  const std::filesystem::path nowhere = home_ / "no/such.syx";
  for (const auto transfer : {SEQLOADSYSXBANK, SEQSAVESYSXBANK}) {
    // The path is as bad as the bank, yet the error is General, so the bank is checked first.
    EXPECT_FALSE(transfer(bank_ + 1, nowhere.c_str()));
    EXPECT_EQ(SEQGETFILEERROR(), FileError::General);
    for (const char* path : {nowhere.c_str(), static_cast<const char*>(nullptr)}) {
      EXPECT_FALSE(transfer(bank_, path));
      EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotOpen);
    }
  }
}

}  // namespace
}  // namespace test
