/*
 * Covers banks of system exclusive data: creating and destroying them in a song's slots,
 * enumerating them, their names and parameters, and the conversion between bytes and hexadecimal
 * text. The fixture gives each test one empty bank in song_. Tests parse text into it with
 * SEQSYSXASC2BIN and read it back through Text, which also checks the length and terminator the
 * engine reports.
 */
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

class SysxBankTest : public EngineTest {
 protected:
  void SetUp() override {
    // The base class must go first, because the bank is created in its song_.
    EngineTest::SetUp();
    bank_ = SEQCREATESYSXBANK(song_);
  }

  std::string Text(uint16_t bytes_per_line = 16) const {
    // The length asked for includes the terminator, so it is at least 1 even for an empty bank.
    // The question marks would show up wherever the engine failed to write.
    std::string text(SEQGETSYSXASCLEN(bank_, bytes_per_line), '?');
    EXPECT_EQ(SEQSYSXBIN2ASC(bank_, text.data(), bytes_per_line), SEQGETSYSXBANKLEN(bank_));
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
    return text;
  }

  HSYSX bank_ = 0;
};

TEST_F(SysxBankTest, TakesTheFirstFreeSlotUntilThereIsNone) {
  for (int slot = 1; slot < kMaxSysxBanks; ++slot)
    ASSERT_EQ(SEQCREATESYSXBANK(song_), bank_ + slot);
  EXPECT_EQ(SEQCREATESYSXBANK(song_), 0);
  // The same text parses when slots are free. With every slot taken it fails even for an existing
  // bank, so parsing depends on a spare slot.
  EXPECT_EQ(SEQSYSXASC2BIN(bank_, "F0 F7", nullptr), HexResult::Failed);

  EXPECT_TRUE(SEQDESTROYSYSXBANK(bank_ + 7));
  EXPECT_FALSE(SEQDESTROYSYSXBANK(bank_ + 7));
  EXPECT_EQ(SEQCREATESYSXBANK(song_), bank_ + 7);
}

TEST_F(SysxBankTest, EnumeratesOneSongOrAll) {
  using Calls = std::vector<std::pair<HSEQ, HSYSX>>;
  const auto calls_for = [](HSEQ only) {
    Calls calls;
    // The procedure is a plain function pointer and cannot capture, so the list travels through
    // the integer argument.
    const auto note = [](HSEQ song, HSYSX bank, uintptr_t list) {
      reinterpret_cast<Calls*>(list)->emplace_back(song, bank);
    };
    EXPECT_TRUE(SEQENUMSYSXBANKS(only, note, reinterpret_cast<uintptr_t>(&calls)));
    return calls;
  };
  const HSEQ other = SEQCREATESEQ(0, 0);
  const HSYSX other_bank = SEQCREATESYSXBANK(other);
  // One call with two zeros closes the enumeration; for all songs it comes once at the end, not
  // after each song.
  EXPECT_EQ(calls_for(other), (Calls{{other, other_bank}, {0, 0}}));
  EXPECT_EQ(calls_for(0), (Calls{{song_, bank_}, {other, other_bank}, {0, 0}}));
}

TEST_F(SysxBankTest, NameAndParametersOutlastTheData) {
  EXPECT_EQ(SEQGETSYSXBANKPARAM(bank_, BankNumber), -1);
  SEQSETSYSXBANKNAME(bank_, "Reset");
  // Any nonzero value turns this on, although the low 16 bits are zero here. The number and port
  // keep just those bits, and the port reads back signed, so 0xFFFE becomes -2.
  SEQSETSYSXBANKPARAM(bank_, BankAutoSend, 0x10000);
  SEQSETSYSXBANKPARAM(bank_, BankNumber, 0x10005);
  SEQSETSYSXBANKPARAM(bank_, BankPort, 0xFFFE);
  EXPECT_FALSE(SEQSETSYSXBANKPARAM(bank_, SysxBankParam{4}, 1));

  EXPECT_EQ(SEQSYSXASC2BIN(bank_, "F0 F7", nullptr), HexResult::Ok);
  EXPECT_TRUE(SEQEMPTYSYSXBANK(bank_));
  EXPECT_EQ(Text(), "");
  char name[4];
  EXPECT_EQ(SEQGETSYSXBANKNAME(bank_, name, sizeof name), 3);
  EXPECT_STREQ(name, "Res");
  EXPECT_EQ(SEQGETSYSXBANKPARAM(bank_, BankAutoSend), 1);
  EXPECT_EQ(SEQGETSYSXBANKPARAM(bank_, BankNumber), 5);
  EXPECT_EQ(SEQGETSYSXBANKPARAM(bank_, BankPort), -2);
}

TEST_F(SysxBankTest, TextBreaksAfterEachFullLine) {
  SEQSYSXASC2BIN(bank_, "F0 41 F7", nullptr);
  EXPECT_EQ(Text(16), "F0 41 F7 ");
  EXPECT_EQ(Text(2), "F0 41 \r\nF7 ");
  // Zero bytes per line acts like one. Each byte takes three characters, and a line break follows
  // a full line even at the end.
  EXPECT_EQ(Text(0), "F0 \r\n41 \r\nF7 \r\n");
  EXPECT_EQ(SEQSYSXBIN2ASC(bank_, nullptr, 16), 0);
}

TEST_F(SysxBankTest, ParsesPairsAndLoneDigits) {
  EXPECT_EQ(SEQSYSXASC2BIN(bank_, "\tf07 0x0\r\nF7", nullptr), HexResult::BadCharacter);
  // Each run of digits is split into pairs from the left, and a digit left over is a byte by
  // itself: a1B gives A1 0B. An F7 or F0 in the middle is accepted.
  EXPECT_EQ(SEQSYSXASC2BIN(bank_, "\tf07 a1B\r\nF7F0f7 ", nullptr), HexResult::Ok);
  EXPECT_EQ(Text(), "F0 07 A1 0B F7 F0 F7 ");
}

TEST_F(SysxBankTest, ABadTextLeavesTheBankAlone) {
  constexpr uint32_t kUntouched = 99;
  // Bad characters are reported ahead of a missing F0, as the second case shows, and give the
  // offset of the character itself: the G of 1G is at 4. Other failures do not write the offset.
  const std::tuple<const char*, HexResult, uint32_t> kCases[] = {
      {"F0 G1 F7", HexResult::BadCharacter, 3},      {"41 1G F7", HexResult::BadCharacter, 4},
      {"F0 -1 F7", HexResult::BadCharacter, 3},      {"F0\xE9", HexResult::BadCharacter, 2},
      {"41 F7", HexResult::NoSysxStart, kUntouched}, {" \r\n", HexResult::NoSysxStart, kUntouched},
      {"F0 41", HexResult::NoSysxEnd, kUntouched},   {nullptr, HexResult::Failed, kUntouched},
  };
  SEQSYSXASC2BIN(bank_, "F0 01 F7", nullptr);
  for (const auto& [text, result, offset] : kCases) {
    uint32_t error_offset = kUntouched;
    EXPECT_EQ(SEQSYSXASC2BIN(bank_, text, &error_offset), result) << text;
    EXPECT_EQ(error_offset, offset) << text;
    EXPECT_EQ(Text(), "F0 01 F7 ");
  }
  EXPECT_EQ(SEQSYSXASC2BIN(0, "F0 F7", nullptr), HexResult::Failed);
}

}  // namespace
}  // namespace test
