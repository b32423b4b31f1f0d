/*
 * Sends and receives sysx banks over loopback devices and checks the bytes, their timing and the
 * result codes. Both transfers call a procedure again and again until they end, and the tests do
 * most of their work inside it: feeding input, cancelling, or pulling the song or engine away in
 * mid-transfer. Dump makes the test data, and BytesOf reads a bank back as text to compare it.
 */
#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto SendProc = AsProcedure<uint16_t, uint32_t>;
constexpr auto ReceiveProc = AsProcedure<int16_t, uint32_t, uint32_t>;

// The filler stays at 100 or below, so it has no status bytes. Its period of 101 does not divide a
// packet of 8192, so a lost or swapped packet shows. The size must be at least 2 to hold both
// ends.
MidiBytes Dump(size_t size) {
  MidiBytes bytes(size);
  for (size_t index = 0; index < size; ++index) bytes[index] = index % 101;
  bytes.front() = kSysxStart;
  bytes.back() = kSysxEnd;
  return bytes;
}

MidiBytes BytesOf(HSYSX bank) {
  std::string text(SEQGETSYSXASCLEN(bank, 16), '\0');
  SEQSYSXBIN2ASC(bank, text.data(), 16);
  return FromHex(text);
}

class SysxTransferTest : public PlaybackTest {
 protected:
  // Feeds one piece at each call of the procedure, and then ends with `answer`.
  int16_t Receive(HSYSX bank, const Texts& pieces, int16_t answer = 1, uint16_t buffer_size = 0) {
    size_t next = 0;
    const auto proc = ReceiveProc([&](uint32_t, uint32_t) {
      // Zero keeps the transfer going, so two pieces take three calls: two that feed and one that
      // gives the answer.
      if (next == pieces.size()) return answer;
      midi_.Keyboard().Feed(FromHex(pieces[next++]));
      return int16_t{0};
    });
    return SEQRECEIVESYSXBANKEX(bank, proc, nullptr, 0, buffer_size ? 1 : 0, buffer_size);
  }
};

TEST_F(SysxTransferTest, SendsInPacketsWithPausesAndReportsProgress) {
  Configure("SysxSendPacketSize=10000");
  std::vector<uint32_t> progress;
  const auto proc = SendProc([&](uint32_t sent) { return progress.push_back(sent), false; });
  started_ = timer_.Now();
  ASSERT_TRUE(SEQSENDSYSXBANK(AddBank(song_, Dump(20000)), proc));
  // Packets stop at 8192 bytes although 10000 are set, which leaves 3616 for the third. The
  // procedure is called before the first packet and after each one.
  EXPECT_THAT(progress, ElementsAre(0, 8192, 16384, 20000));

  MidiBytes sent;
  std::vector<std::chrono::nanoseconds> times;
  for (const auto& [bytes, due] : midi_.Mapper().TakeMessages()) {
    sent.insert(sent.end(), bytes.begin(), bytes.end());
    times.push_back(due - started_);
  }
  EXPECT_EQ(sent, Dump(20000));
  EXPECT_THAT(times, ElementsAre(0ms, 60ms, 120ms));
}

TEST_F(SysxTransferTest, SendsToTheBanksPortOrToAll) {
  LoopbackOutput& second = midi_.AddOutput("Second");
  Configure("SendLocalOff=0\nSysxSendPacketSize=0", {platform::kMidiMapperName, "Second"});
  const HSYSX bank = AddBank(song_, FromHex("F0 F7"));
  // With two outputs there is no port 3, and the bank ends up at Second; -1 reaches both.
  for (const int port : {3, -1}) {
    SEQSETSYSXBANKPARAM(bank, BankPort, port);
    EXPECT_TRUE(SEQSENDSYSXBANK(bank, nullptr));
  }
  EXPECT_THAT(Sent(), ElementsAre("F0", "F7"));
  EXPECT_THAT(second.Take(), ElementsAre("F0", "F7", "F0", "F7"));
}

TEST_F(SysxTransferTest, HoldsAllButRealTimeBytesUntilTheMessageEnds) {
  Configure("SysxSendPacketSize=3");
  AddStream(song_, {Note(0, 60, 2), EventRecord::Make(13, 0xC0, 1)});
  Set(SequenceParam::SyncOut, true);
  Start();
  Sent();
  // Packets of 3 cut the eight bytes into F0 01 02, 03 F7 F0 and 04 F7. The middle one is split
  // after its F7, because the note held back by the first message has to go out before the next
  // begins; the clocks pass even inside a message.
  ASSERT_TRUE(SEQSENDSYSXBANK(AddBank(song_, FromHex("F0 01 02 03 F7 F0 04 F7")), nullptr));
  EXPECT_THAT(Sent(), ElementsAre("F0 01 02", "F8", "F8", "F8", "03 F7", "90 3C 64", "90 3C 00",
                                  "F0", "F8", "F8", "04 F7", "C0 01"));
}

TEST_F(SysxTransferTest, LeavesNoNoteHangingWhenTooMuchIsHeldOrTheDumpIsCancelled) {
  Configure("SysxSendPacketSize=2");
  Press("90 3C 40");
  const auto proc = SendProc([&](uint32_t sent) {
    if (sent == 0) return false;
    // These overfill what can be held back, with the release of the sounding key behind them; the
    // release must come out even so.
    for (int count = 0; count < 2000; ++count) SEQTXMIDIMSG(0, 0, 0xB0, 1, 1);
    Press("80 3C 00");
    return true;
  });
  EXPECT_FALSE(SEQSENDSYSXBANK(AddBank(song_, Dump(9)), proc));
  EXPECT_EQ(Sent().back(), "90 3C 00");
}

TEST_F(SysxTransferTest, WaitsForABusyDeviceButNotForEver) {
  const HSYSX bank = AddBank(song_, Dump(9));
  midi_.Mapper().sysx_busy = true;
  EXPECT_FALSE(SEQSENDSYSXBANK(bank, nullptr));
  EXPECT_THAT(Sent(), IsEmpty());
  // The engine has to keep trying for more than this second before it gives up.
  timer_.After(1s, [&] { midi_.Mapper().sysx_busy = false; });
  EXPECT_TRUE(SEQSENDSYSXBANK(bank, nullptr));
}

TEST_F(SysxTransferTest, ReceivesTheAnswerToItsRequest) {
  const HSYSX bank = AddBank(song_, FromHex("F0 01 F7"));
  const MidiBytes dump = Dump(60000);
  // The cable brings the request back as input, so the answer is the dump itself, added after what
  // the bank already held.
  midi_.Mapper().cable_to = &midi_.Keyboard();
  const auto proc = ReceiveProc([&](uint32_t received, uint32_t free_memory) {
    EXPECT_GT(free_memory, 0u);
    return received == dump.size();
  });
  ASSERT_EQ(SEQRECEIVESYSXBANK(bank, proc, dump.data(), dump.size()), kSysxReceived);
  EXPECT_EQ(ToHex(BytesOf(bank)), "F0 01 F7 " + ToHex(dump));
}

TEST_F(SysxTransferTest, KeepsOnlyCompleteDumpsAndNoUniversalMessages) {
  const struct {
    Texts pieces;
    int16_t answer;
    int16_t result;
    const char* kept;
  } cases[] = {
      {{}, 1, kSysxNothingReceived, ""},
      {{"F0 41", "F8", "01", "F7", "C0 01"}, 1, kSysxReceived, "F0 41 01 F7"},
      {{"F0", "7E 01", "02 F7", "F0", "41 F7"}, 1, kSysxReceived, "F0 41 F7"},
      {{"F0 41 F7"}, 5, 5, ""},
      {{"F0 41 01"}, 1, kSysxMalformed, ""},
  };
  // The first case expects nothing, so this dump must not be kept for it.
  Press("F0 40 F7");  // Before anybody listens.
  for (const auto& [pieces, answer, result, kept] : cases) {
    const HSYSX bank = SEQCREATESYSXBANK(song_);
    EXPECT_EQ(Receive(bank, pieces, answer), result) << testing::PrintToString(pieces);
    EXPECT_EQ(ToHex(BytesOf(bank)), kept);
  }
}

TEST_F(SysxTransferTest, ReceivesADumpThatComesAtOnceAndIsLargerThanItsBuffers) {
  const HSYSX bank = SEQCREATESYSXBANK(song_);
  const MidiBytes dump = Dump(200'000);
  const auto proc = ReceiveProc([&](auto...) {
    midi_.Keyboard().Feed(dump);
    return kSysxReceived;
  });
  EXPECT_EQ(SEQRECEIVESYSXBANK(bank, proc, nullptr, 0), kSysxReceived);
  EXPECT_EQ(SEQGETSYSXBANKLEN(bank), dump.size());
}

TEST_F(SysxTransferTest, ReportsWhatKeepsItFromReceiving) {
  HSYSX bank = SEQCREATESYSXBANK(song_);
  EXPECT_EQ(Receive(0, {}), kSysxBadArgument);
  EXPECT_EQ(SEQRECEIVESYSXBANK(bank, nullptr, nullptr, 0), kSysxBadArgument);
  const auto flood = ReceiveProc([&](auto...) {
    midi_.Keyboard().Play("F0 01 02 F7 F0 03 F7");
    return kSysxReceived;
  });
  // All seven bytes come within one call and overrun the single buffer of 4. The next check sends
  // six in two calls, and the same buffer is enough because it is emptied in between.
  EXPECT_EQ(SEQRECEIVESYSXBANKEX(bank, flood, nullptr, 0, 1, 4), kSysxNoMemory);
  EXPECT_EQ(Receive(bank, {"F0 01 02 03", "04 F7"}, 1, 4), kSysxReceived);
  Configure("", {platform::kMidiMapperName}, {});
  EXPECT_EQ(Receive(SEQCREATESYSXBANK(song_), {}), kSysxNoMemory);
}

TEST_F(SysxTransferTest, SurvivesWhateverTheProcedureDoesToTheEngine) {
  const struct {
    std::function<void()> action;
    bool sent;
    int16_t received;
  } cases[] = {
      {[&] { SEQDESTROYSEQ(song_); }, true, kSysxBadArgument},
      {[] { SEQSLEEP(); }, false, kSysxNoMemory},
      {[&] { Reopen(); }, false, kSysxNoMemory},
  };
  for (const auto& [action, sent, received] : cases) {
    // The action before may have destroyed the song or put the engine to sleep, so each transfer
    // starts from a new setup.
    Configure("");
    const auto sending =
        SendProc([&](uint32_t count) { return count > 0 ? action() : void(), false; });
    EXPECT_EQ(SEQSENDSYSXBANK(AddBank(song_, Dump(3000)), sending), sent);
    Configure("");
    const auto receiving = ReceiveProc([&](auto...) { return action(), 1; });
    EXPECT_EQ(SEQRECEIVESYSXBANK(SEQCREATESYSXBANK(song_), receiving, nullptr, 0), received);
  }
}

TEST_F(SysxTransferTest, DoesNotMixTwoDumps) {
  Configure("SysxSendPacketSize=3");
  const HSYSX cued = AddBank(song_, FromHex("F0 09 F7"), 9);
  AddStream(song_, {EventRecord::Make(0, 0xF0, 9)});
  Start();
  Sent();
  const auto proc = SendProc([&](uint32_t) {
    // A second dump is refused while this one runs, and the one cued by the song must wait for its
    // F7.
    EXPECT_FALSE(SEQSENDSYSXBANK(cued, nullptr));
    return SEQIDLE() != IdleResult::Nothing;
  });
  ASSERT_TRUE(SEQSENDSYSXBANK(AddBank(song_, FromHex("F0 01 02 F7")), proc));
  PlayToEnd();
  EXPECT_EQ(Sent(), (Texts{"F0 01 02", "F7", "F0 09 F7"} + OnEveryChannel({"Bn 7B 00"})));
}

}  // namespace
}  // namespace test
