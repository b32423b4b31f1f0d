#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include <qezseq.h>

#include "engine/devices/devices.h"
#include "engine/devices/engine_options.h"
#include "engine/realtime/input_parser.h"
#include "engine/realtime/mailbox.h"
#include "engine/realtime/metronome.h"
#include "engine/realtime/midi_clock_follower.h"
#include "engine/realtime/mtc_follower.h"
#include "engine/realtime/output.h"
#include "engine/realtime/player.h"
#include "engine/realtime/playing_song.h"
#include "engine/realtime/recorder.h"
#include "engine/realtime/remote_control.h"
#include "engine/realtime/song_clock.h"
#include "engine/realtime/step_recorder.h"
#include "engine/realtime/thru.h"
#include "engine/realtime/tick_generator.h"
#include "platform/wait_free_ring.h"

namespace qez {

// Everything that the timer thread works with, wired together, and the timer's pass over it. The
// engine's lock guards it all. Nothing that a pass reaches allocates, waits or calls the client.
class Core {
 public:
  Core(SongTable& songs, const EventKinds& kinds);

  // Null while the engine is stopped. Only the client's thread changes it.
  const std::shared_ptr<Devices>& OpenDevices() const { return devices_; }
  void Attach(std::shared_ptr<Devices> devices, std::chrono::milliseconds period);
  std::shared_ptr<Devices> Detach();

  // Makes a pass for every period that has gone by.
  void TIMERTRAP();
  // Does now what is due of the input that has arrived, before the client changes what it means.
  void CatchUpWithInput();

  EngineOptions options;
  PlayingSong song;
  Mailbox mailbox;
  TickGenerator generator;
  Output output;
  Metronome metronome;
  Recorder recorder;
  StepRecorder step_recorder;
  Player player;
  SongClock clock;
  MidiClockFollower midi_clock;
  MtcFollower mtc;
  RemoteControl remote_control;
  Thru thru;

 private:
  void GenerateTicks(platform::TimePoint period_end);
  void SeqParseInput(platform::TimePoint horizon);
  std::optional<size_t> EarliestInput(platform::TimePoint horizon) const;
  bool Echoes(ShortMessage message, platform::TimePoint arrived);
  void HandleInput(platform::TimePoint horizon);
  void OnSystemMessage(ShortMessage message, platform::TimePoint arrived);
  void OnChannelMessage(ShortMessage message, platform::TimePoint arrived);

  std::shared_ptr<Devices> devices_;
  std::chrono::milliseconds period_{};
  platform::TimePoint next_pass_;
  std::array<InputParser, kMaxPorts> parsers_;
  // Parsed and echoed, and waiting for the moment it arrived.
  platform::WaitFreeRing<TimedInput> arrived_;
};

}  // namespace qez
