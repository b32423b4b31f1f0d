/*
 * Runs the engine on a real timer thread while the test thread acts as the client and further
 * threads play MIDI input. WatchedTimer wraps the engine's timer callback to count passes and heap
 * uses. During drives the client's side until enough passes are done, and TearDown demands that no
 * pass has touched the heap. Most of the tests also check the messages sent out, where each note
 * begun must have been ended.
 */
#include <random>
#include <thread>

#include "tests/support/playback_fixture.h"
#include "tests/threads/heap_watch.h"

namespace test {
namespace {

using enum SequenceParam;

// The system's timer, with an eye on what its callback does to the heap.
class WatchedTimer final : public platform::Timer {
 public:
  std::optional<Capabilities> GetCapabilities() const override { return timer_->GetCapabilities(); }
  bool Start(std::chrono::milliseconds period, std::function<void()> callback) override {
    return timer_->Start(period, [this, callback] {
      // Made inside the callback because a watch covers the thread that creates it. The copy of
      // `callback` is taken earlier, outside the watch.
      const HeapWatch watch(heap_uses);
      callback();
      // Counted after the callback, so a pass that During sees is one whose work is done.
      ++passes;
    });
  }
  void Stop() override { timer_->Stop(); }
  platform::TimePoint Now() const override { return timer_->Now(); }
  void Sleep(std::chrono::microseconds duration) override { timer_->Sleep(duration); }

  std::atomic<int> heap_uses = 0;
  std::atomic<int> passes = 0;

 private:
  // Declared last and so destroyed first, while the counters that the callback writes still exist.
  std::unique_ptr<platform::Timer> timer_ = platform::MakeSystemTimer();
};

// Somebody who plays the same thing again and again, on a thread of the device's.
std::jthread KeepPlaying(LoopbackInput& input, std::string hex,
                         std::chrono::microseconds interval = 3ms) {
  return std::jthread([&input, hex, interval](std::stop_token stop) {
    // `input` is held by reference and must outlive the thread. A jthread asks for a stop and
    // joins when it is destroyed, so a test's local one ends before TearDown.
    for (; !stop.stop_requested(); std::this_thread::sleep_for(interval)) input.Play(hex);
  });
}

// Every test also shows that the timer thread leaves the heap alone.
class TimerThreadTest : public PlaybackTest {
 protected:
  static constexpr uint32_t kLoopLength = 240;

  void SetUp() override {
    PlaybackTest::SetUp();
    // Room for the records is made beforehand, since growth during a callback would count as heap
    // use.
    midi_.Mapper().Reserve(2'000'000);
    midi_.tones.reserve(100'000);
    // The engine and the MIDI double share one timer, so their times can be compared.
    host_.timer = &real_timer_;
    midi_.clock = &real_timer_;
    Configure("TimerPeriod=1\nChaseDelay=5\nFlywheelAmount=50", {platform::kMidiMapperName},
              {LoopbackMidi::kKeyboardName, "Pads"});
    cue_ = SEQREGISTEREVENTKIND(
        "Cue", [](auto...) -> uint16_t { return true; }, kKindHasNoData);
    Fill(song_);
  }

  void TearDown() override {
    PlaybackTest::TearDown();
    // Checked after the base class has torn down, so that passes made until then count too.
    EXPECT_EQ(real_timer_.heap_uses, 0);
  }

  // A fast song with something of everything.
  void Fill(HSEQ song) const {
    SEQSETTEMPO(song, 0, kMaxTempo);
    SEQINSTEMPO(song, 100, kMaxTempo - 100);
    SEQSELECTTEMPORATIO(song, 2);
    AddBank(song, FromHex("F0 01 F7"));
    for (uint8_t track = 0; track < 8; ++track) {
      Events events = {Controller(0, kVolumeController, 9), EventRecord::Make(1, cue_),
                       EventRecord::Make(2, kSysxStart)};
      // Times run 3, 10, 17 and so on up to 479, which is 69 notes a track and well past the end
      // of the 240-tick loop.
      for (uint32_t time = 3; time < 480; time += 7) events.push_back(Note(time, time % 99, 20));
      // Even tracks get a loop count of 1, odd ones 2.
      SEQSETSTREAMPARAM(AddStream(song, events, track), StreamLoopCount, 1 + track % 2);
    }
    for (const SequenceParam flag : {SearchBack, SyncOut, MetroPlayback}) {
      SEQSETSEQPARAM(song, flag, true);
    }
  }

  // Does `work` as a client's idle loop would, until the timer has made that many passes.
  void During(
      int passes, const std::function<void()>& work = [] {}) {
    // The goal is fixed at the start: 300 passes asked for at 1000 end at 1300. Without a running
    // timer this would never return.
    for (const int end = real_timer_.passes + passes; real_timer_.passes < end;) {
      work();
      SEQIDLE();
      SEQDELIVERNOTES();
      std::this_thread::sleep_for(200us);
    }
  }

  void ExpectNotesPlayedAndEnded() {
    int started = 0;
    int ended = 0;
    for (const auto& [bytes, due] : midi_.Mapper().TakeMessages()) {
      // A note-on with velocity 0 is a note's end in MIDI: 90 3C 40 counts as started, 90 3C 00 as
      // ended. Only the first channel's 0x90 is looked at.
      if (bytes[0] == 0x90) ++(bytes[2] ? started : ended);
    }
    EXPECT_GT(started, 0);
    EXPECT_EQ(started, ended);
  }

  WatchedTimer real_timer_;
  // Added while the fixture is constructed, so the input exists by the time Configure names it.
  LoopbackInput& pads_ = midi_.AddInput("Pads");
  uint8_t cue_ = 0;
};

// Shows that the counter works at all; without this, the zero in TearDown could mean that nothing
// is being counted.
TEST_F(TimerThreadTest, TheWatchSeesTheEnginesAllocations) {
  std::atomic<int> uses = 0;
  const HeapWatch watch(uses);
  SEQCREATESEQ(0, 0);
  EXPECT_GT(uses, 0);
}

TEST_F(TimerThreadTest, TheClientEditsThePlayingSong) {
  // The fixed seed repeats the same series of draws, though how the edits fall between timer
  // passes still varies.
  std::mt19937 random(1);
  const auto any_tick = [&] { return random() % kLoopLength; };
  const EventRecord note = Note(100, 60);
  const std::function<void(HSTREAM)> edits[] = {
      [&](HSTREAM track) { SEQINSEVT(track, &note), SEQMOVEEVT(track, any_tick()); },
      [&](HSTREAM track) { SEQSEEK(track, SeekOrigin::Start, any_tick()), SEQDELEVT(track); },
      [&](HSTREAM track) { SEQTEMPORALSORT(track), SEQDISPLACEEARLIER(track, 100, 3); },
      [&](HSTREAM track) { SEQDELETERANGE(track, 3, 6); },
      [&](HSTREAM track) { SEQSETSTREAMPARAM(track, StreamKeyOffset, any_tick() % 12); },
      [&](HSTREAM track) { SEQSETSTREAMPARAM(track, StreamVolume, 3); },
      [&](HSTREAM track) { SEQDESTROYSTREAM(SEQCLONESTREAM(song_, track, true)); },
      [&](HSTREAM track) {
        // Rarer than the rest: with 12 edits to draw from, a merge comes about once in 240 turns.
        if (random() % 20 == 0) SEQMERGESTREAMS(song_, track, true, 0, false, 0, 0);
      },
      [&](HSTREAM) { SEQINSTEMPO(song_, any_tick(), kMaxTempo), SEQDELTEMPO(song_, any_tick()); },
      [&](HSTREAM) { SEQSETMETER(song_, 0, 0, MakeMeter(1 + random() % 7, 2)); },
      [&](HSTREAM) { Set(MetroKey, any_tick() % 99), Set(ThruKeyOffset, 1), Set(MetroBeep, 1); },
      [&](HSTREAM) { SEQGETEND(song_), SEQGETSEQPARAM(song_, ChasePending); },
  };
  SetLoop(0, kLoopLength);
  Start();
  During(800, [&] {
    // Listed anew for each edit, because the one before may have added or removed streams.
    const std::vector<HSTREAM> tracks = StreamsOf(song_);
    edits[random() % std::size(edits)](tracks[random() % tracks.size()]);
  });
  EXPECT_TRUE(SEQSTOP());
  ExpectNotesPlayedAndEnded();
}

TEST_F(TimerThreadTest, TheClientSavesLoadsAndDestroysSongsDuringPlayback) {
  const auto keys = KeepPlaying(pads_, "B0 01 01");
  for (int round = 0; round < 4; ++round) {
    SetLoop(0, kLoopLength);
    StartRecording();
    HSEQ loaded = 0;
    During(300, [&] {
      HMEMORY file = 0;
      // Even rounds use the native format and odd ones MIDI. A failed assertion leaves only this
      // lambda, not the test.
      ASSERT_TRUE((round % 2 ? SEQSAVEMIDIFILE : SEQSAVEQUORVANEFILE)(song_, nullptr, &file));
      SEQDESTROYSEQ(loaded);
      loaded = (round % 2 ? SEQLOADMIDIFILE : SEQLOADQUORVANEFILE)(nullptr, file);
      SEQMEMFREE(file);
    });
    // The old song is destroyed without stopping first, and the SEQIDLE below has to report the
    // end. The last copy loaded becomes the song of the next round, so each round works on what
    // the one before saved.
    SEQDESTROYSEQ(std::exchange(song_, loaded));
    EXPECT_EQ(SEQIDLE(), IdleResult::Ended);
    ExpectNotesPlayedAndEnded();
  }
}

TEST_F(TimerThreadTest, TwoInputsAreRecordedIntoLoopTakesAndSteps) {
  const auto keys = KeepPlaying(midi_.Keyboard(), "91 3C 40 81 3C 00");
  const auto pads = KeepPlaying(pads_, "92 24 40 92 25 40 82 24 00 F0 41 F7");
  // 36 is 0x24, the key that the pads press and release.
  SEQSETMIDIMACRO(1, 36);
  SetLoop(0, kLoopLength);
  SEQRECORD(true);
  Start();
  During(600, [] { SEQSTREAMLEN(SEQGETRECORDBUFFER()), SEQSETRECORDBUFFERPARAMS(1, 0, 0); });
  SEQRECORD(false);
  // Answers 0 until more than 30 has been received, then 2, which must come back as the result.
  // The pads are still playing, so data keeps arriving.
  const auto receive = [](uint32_t received, uint32_t) -> int16_t { return received > 30 ? 2 : 0; };
  EXPECT_EQ(SEQRECEIVESYSXBANK(SEQCREATESYSXBANK(song_), receive, nullptr, 0), 2);
  SEQSTOP();
  EXPECT_FALSE(CollectTakes().empty());

  const HSTREAM steps = SEQSTEPRECSETUP(SEQCREATESEQ(0, 0), 1);
  while (SEQSTREAMLEN(steps) < 20) During(1, [] { SEQSTEPRECPARAMS(SEQRECCOUNT(), 1, 0); });
  EXPECT_GE(SEQSTEPRECTERM(), 20u);
}

TEST_F(TimerThreadTest, MastersPositionAndStartTheSong) {
  // Song position 4, which is one quarter note in, then Continue and one clock.
  const auto clocks = KeepPlaying(pads_, "F2 04 00 FB F8");
  // One time and one quarter frame are enough: the flywheel does the rest.
  const auto wait = WaitProc([&](StartWait code, uint16_t, uint16_t) {
    // A full-frame time code of zero at 30 frames a second (the 60), followed by a single quarter
    // frame.
    if (code == StartWait::ForSmpte) midi_.Keyboard().Play("F0 7F 7F 01 01 60 00 00 00 F7 F1 00");
    return false;
  });
  for (const SourceClock clock : {SourceClock::MidiClock, SourceClock::Smpte}) {
    SEQSETSRCCLOCK(song_, clock);
    SEQSETPLAYINGSEQ(song_);
    uint32_t start = 0;
    ASSERT_TRUE(SEQSTART(wait, &start));
    while (SEQGETNOW(song_) < start + 30) During(1);
    SEQSTOP();
    ExpectNotesPlayedAndEnded();
  }
}

TEST_F(TimerThreadTest, TheDevicesComeAndGoWhileInputArrives) {
  // Only note-ons are played, so the ends that the last check counts have to come from the engine.
  const auto keys = KeepPlaying(midi_.Keyboard(), "90 3C 40", 100us);
  for (int round = 0; round < 20; ++round) {
    // Needs passes to go on, so from the second round it also shows that the timer runs again
    // after waking.
    During(5);
    ASSERT_EQ(SEQSLEEP(), SleepResult::Asleep);
    ASSERT_EQ(SEQWAKE(), WakeResult::Awake);
  }
  SEQSLEEP();
  ExpectNotesPlayedAndEnded();
}

}  // namespace
}  // namespace test
