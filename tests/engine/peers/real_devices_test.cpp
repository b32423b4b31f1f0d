// The engine with no host, on the real timer and devices. Only content and order are judged: on a
// busy machine, anything may come late.
#include <algorithm>
#include <chrono>
#include <optional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <qezseq.h>

#include "platform/timer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/peers/device_settings.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_probe.h"
#include "tests/support/peers/midi_dump.h"
#include "tests/support/peers/sound_capture.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr uint32_t kTicksPerClock = kDefaultPpq / kClocksPerQuarter;

// Open from construction to destruction, so that it can be made to close before its peers go.
class OpenEngine {
 public:
  // The devices have to be chosen before this runs. The metronome and thru are off, so that they
  // add nothing to what a dump shows.
  OpenEngine() {
    EXPECT_EQ(SEQOPEN(0, 0), OpenResult::Opened);
    song = SEQCREATESEQ(0, 0);
    SEQSETSEQPARAM(song, SequenceParam::MetroCountIn, 0);
    SEQSETSEQPARAM(song, SequenceParam::MetroRecording, false);
    SEQSETSEQPARAM(song, SequenceParam::ThruMode, kThruNone);
  }
  ~OpenEngine() { SEQCLOSE(); }

  bool Start(StartWaitProc proc = nullptr) const {
    return SEQSETPLAYINGSEQ(song) && SEQSTART(proc, nullptr);
  }
  // SEQIDLE has to be polled here, since its result is what tells that the song has ended.
  static bool PlaysToItsEnd() {
    return Eventually([] { return SEQIDLE() == IdleResult::Ended; });
  }

  HSEQ song = 0;
};

// Makes one of the engine's wait procedures, which are plain functions, of `finished`. It gets the
// procedure's first argument, and is overruled when the wait has gone on for too long.
template <typename Finished>
auto WaitProc(Finished finished) {
  // Each lambda has a type of its own and so its own pair of statics; a second call with the same
  // type replaces the plan and starts the deadline anew. What `finished` captures by reference
  // must live until the wait is over.
  static std::optional<Finished> planned;
  static platform::TimePoint deadline;
  planned.emplace(finished);
  deadline = std::chrono::steady_clock::now() + kPatience;
  // It captures nothing, the statics being reachable without, so it converts to a plain function
  // pointer.
  return [](auto first, auto...) -> std::invoke_result_t<Finished, decltype(first)> {
    return (*planned)(first) || std::chrono::steady_clock::now() > deadline;
  };
}

class EngineWithJackTest : public testing::Test {
 protected:
  // Releases are among these, as they are sent as strikes with velocity 0.
  static std::vector<std::string> NotesShown(const MidiDump& dump) {
    std::vector<std::string> messages = dump.Messages();
    std::erase_if(messages, [](const std::string& message) { return !message.starts_with('9'); });
    return messages;
  }

  // Members are built in this order and destroyed in reverse, so the home and the variable are in
  // place for as long as the server runs.
  const TemporaryHome home_;
  const ScopedVariable no_sound_{"SDL_AUDIODRIVER", "dummy"};
  JackServer server_;
};

TEST_F(EngineWithJackTest, PlaysATrackWithItsSettingsBetweenLocalOffAndAllNotesOff) {
  const MidiDump dump(server_);
  ChooseDevices(MidiDump::kPort);
  const OpenEngine engine;
  // Key 120 raised by 13 is 133, beyond the range, and comes down an octave to 121, or 79 in
  // hexadecimal. The velocity, 100 plus 50, stops at 127, or 7f.
  const HSTREAM track = AddStream(engine.song, {Note(0, 120)});
  const std::pair<StreamParam, int> settings[] = {{StreamChannel, 2},    {StreamPatch, 5},
                                                  {StreamVolume, 100},   {StreamPan, 64},
                                                  {StreamKeyOffset, 13}, {StreamVelOffset, 50}};
  for (const auto& [id, value] : settings) SEQSETSTREAMPARAM(track, id, value);
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(engine.PlaysToItsEnd());

  std::vector<std::string> expected = {"f2 00 00", "c2 05",    "b2 07 64",
                                       "b2 0a 40", "92 79 7f", "92 79 00"};
  // Local off for every channel goes in front of the track's messages in channel order, and all
  // notes off behind them.
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    expected.insert(expected.begin() + channel, fmt::format("b{:x} 7a 00", channel));
    expected.push_back(fmt::format("b{:x} 7b 00", channel));
  }
  // The dump lags behind the engine, so the comparison waits for the last message.
  EXPECT_TRUE(Eventually([&] { return dump.HasShown(expected.back()); }));
  EXPECT_EQ(dump.Messages(), expected);
}

TEST_F(EngineWithJackTest, RecordsAndEchoesASequencer) {
  const MidiDump dump(server_);
  // The figures are the loop's length and then each note's start, key and length, in samples, so
  // every note is followed by an equal rest.
  const auto sequencer = server_.StartPeer({"jack_midiseq", "seq", "14400", "0", "60", "2400",
                                            "4800", "61", "2400", "9600", "62", "2400"},
                                           "seq:out");
  ChooseDevices(MidiDump::kPort, "seq:out");
  const OpenEngine engine;
  SEQRECORD(true);
  ASSERT_TRUE(engine.Start());
  // From here on, whatever is echoed has been recorded as well.
  SEQSETSEQPARAM(engine.song, SequenceParam::ThruMode, kThruManual);
  constexpr size_t kNotes = 7;
  const auto is_struck = [](const std::string& note) { return note.ends_with("40"); };
  ASSERT_TRUE(Eventually([&] {
    SEQIDLE();
    return std::ranges::count_if(NotesShown(dump), is_struck) >= std::ptrdiff_t{kNotes};
  }));
  ASSERT_TRUE(SEQSTOP());

  const Events take = EventsOf(SEQGETRECORDBUFFER());
  ASSERT_GE(take.size(), kNotes);
  for (size_t i = 1; i < take.size(); ++i) {
    const EventRecord& before = take[i - 1];
    // Recording can begin anywhere in the loop, so each key is worked out from the one before: 60
    // gives 61, and 62 gives 60.
    EXPECT_EQ(take[i], Note(take[i].Time(), 60 + (before.data1 + 1) % 3, take[i].duration, 64));
    EXPECT_GE(take[i].Time(), before.Time() + before.duration);
  }
  EXPECT_GT(take.back().Time(), take.front().Time());
}

TEST_F(EngineWithJackTest, FollowsAClockMasterFromItsStartToItsStop) {
  constexpr char kClockPort[] = "jack_midi_clock:mclk_out";
  const MidiDump dump(server_);
  const auto master = server_.StartPeer({"jack_midi_clock", "--bpm", "240"}, kClockPort);
  const JackProbe witness;
  ASSERT_TRUE(witness.ConnectTo(kClockPort));
  ChooseDevices(MidiDump::kPort, kClockPort);
  const OpenEngine engine;
  AddStream(engine.song, {Note(0, 60), Note(120, 62), Note(240, 64)});
  SEQSETSRCCLOCK(engine.song, SourceClock::MidiClock);

  bool rolling = false;
  const StartWaitProc roll = WaitProc([&](StartWait) -> uint16_t {
    // The transport rolls only once the engine is waiting, so that the master's start cannot come
    // too early. Returning false goes on waiting for it.
    if (!std::exchange(rolling, true)) server_.RollTransport();
    return false;
  });
  ASSERT_TRUE(engine.Start(roll));
  ASSERT_TRUE(Eventually([&] { return dump.HasShown("90 40 00"); }));
  // The last note is over, but the song goes on until the master stops.
  EXPECT_EQ(SEQIDLE(), IdleResult::Nothing);
  server_.StopTransport();
  ASSERT_TRUE(engine.PlaysToItsEnd());

  EXPECT_THAT(NotesShown(dump),
              ElementsAre("90 3c 64", "90 3c 00", "90 3e 64", "90 3e 00", "90 40 64", "90 40 00"));
  // The song's own tempo is 100, so only the master can have brought it here.
  ASSERT_TRUE(Eventually([&] { return std::ranges::count(witness.ReceivedBytes(), 0xFC) > 0; }));
  const MidiBytes heard = witness.ReceivedBytes();
  // Clocks are counted from the first start to the stop after it, and the song may be off by one
  // clock's ticks.
  const auto start = std::ranges::find(heard, 0xFA);
  const auto clocks = std::count(start, std::find(start, heard.end(), 0xFC), 0xF8);
  EXPECT_NEAR(SEQGETNOW(engine.song), clocks * kTicksPerClock, kTicksPerClock);
}

TEST_F(EngineWithJackTest, ALargeBankComesInAndGoesOutIntact) {
  JackProbe instrument;
  ChooseDevices(instrument.InputName(), instrument.OutputName());
  // The probe must hear the dump alone, since its bytes are compared as a whole.
  EngineSettings().WriteInt("Options", "SendLocalOff", false);
  EngineSettings().WriteInt("Options", "SysxSendPacketSize", 5000);
  const OpenEngine engine;
  const HSYSX bank = SEQCREATESYSXBANK(engine.song);
  const MidiBytes dump = MakeSysx(64 * 1024);

  bool asked = false;
  const SysxReceiveProc collect = WaitProc([&](uint32_t received) -> int16_t {
    // The dump is sent from inside the wait, when the engine is already listening, and only once.
    if (!std::exchange(asked, true)) instrument.Send(dump);
    return received >= dump.size();
  });
  ASSERT_EQ(SEQRECEIVESYSXBANK(bank, collect, nullptr, 0), kSysxReceived);
  EXPECT_EQ(SEQGETSYSXBANKLEN(bank), dump.size());

  ASSERT_TRUE(SEQSENDSYSXBANK(bank, nullptr));
  ASSERT_TRUE(Eventually([&] { return instrument.ReceivedBytes().size() >= dump.size(); }));
  EXPECT_TRUE(instrument.ReceivedBytes() == dump);
}

TEST_F(EngineWithJackTest, ASongOutlivesItsServer) {
  std::optional<MidiDump> dump(server_);
  ChooseDevices(MidiDump::kPort);
  const OpenEngine engine;
  // The note at kMaxTime keeps the song from ending while the server is gone.
  const Events events = {Note(0, 60), Note(kMaxTime, 62)};
  AddStream(engine.song, events);
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(Eventually([&] { return dump->HasShown("90 3c 64"); }));

  server_.End(SIGKILL);
  const auto send = [] { return SEQTXMIDIMSG(0, 0, StatusByte(EventKind::Patch), 9, 0); };
  // The engine may take a while to notice the loss, so sending is tried until it fails.
  EXPECT_TRUE(Eventually([&] { return !send(); }));
  const uint32_t now = SEQGETNOW(engine.song);
  EXPECT_TRUE(Eventually([&] { return SEQGETNOW(engine.song) > now; }));
  EXPECT_TRUE(SEQSTOP());

  const std::string path = home_ / "song.wrk";
  ASSERT_TRUE(SEQSAVEQUORVANEFILE(engine.song, path.c_str(), nullptr));
  EXPECT_EQ(EventsOf(StreamsOf(SEQLOADQUORVANEFILE(path.c_str(), 0)).at(0)), events);

  // The dump's port has to exist before SEQWAKE opens the devices again, and the dump needs the
  // new server, which fixes the order of these steps.
  EXPECT_EQ(SEQSLEEP(), SleepResult::Asleep);
  dump.reset();
  server_.Start();
  dump.emplace(server_);
  EXPECT_EQ(SEQWAKE(), WakeResult::Awake);
  EXPECT_TRUE(send());
  EXPECT_TRUE(Eventually([&] { return dump->HasShown("c0 09"); }));
}

TEST(EngineWithSound, ASongIsAudibleWithNoSettingsAtAll) {
  const TemporaryHome home;
  const ScopedVariable no_server = WithoutJackServer();
  const SoundCapture capture(home / "sound.raw");
  const OpenEngine engine;
  AddStream(engine.song, {Note(0, 60, 120), Note(0, 64, 120), Note(0, 67, 120)});
  // Samples that arrive before the start show that the capture works, and their silence shows that
  // what is heard later is the song.
  ASSERT_TRUE(Eventually([&] { return !capture.Samples().empty(); }));
  EXPECT_FALSE(capture.Audible());

  ASSERT_TRUE(engine.Start());
  EXPECT_TRUE(engine.PlaysToItsEnd());
  EXPECT_TRUE(Eventually([&] { return capture.Audible(); }));
}

}  // namespace
}  // namespace test
