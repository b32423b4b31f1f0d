#pragma once

#include <cstdint>
#include <optional>

#include "engine/devices/engine_options.h"
#include "engine/realtime/output.h"
#include "engine/realtime/playing_song.h"
#include "engine/realtime/song_clock.h"
#include "engine/realtime/tick_generator.h"
#include "engine/realtime/time_code.h"

namespace qez {

// Follows a master that sends MIDI Time Code. It keeps the tick generator's position on the
// master's, readies the song a little ahead of it, and starts the clock when it gets there.
class MtcFollower {
 public:
  MtcFollower(const PlayingSong& song, const EngineOptions& options, TickGenerator& generator,
              Output& output, SongClock& clock);

  void Arm();
  void Disarm() { state_ = State::Off; }
  bool IsWaiting() const { return state_ == State::Searching || state_ == State::Locked; }
  bool HasDroppedOut() const { return state_ == State::Running && dropped_out_; }
  uint32_t StartPosition() const { return locked_tick_; }
  // The master's time, while it is on its way to the start.
  std::optional<Hmsf> ChasedTime() const;

  void OnQuarterFrame(uint8_t data, platform::TimePoint arrived);
  void OnFullFrame(TimeCode time);
  void OnDropout();
  // Every tick of the generator comes here instead of to the clock.
  void OnTick();

 private:
  enum class State { Off, Searching, Locked, Running };

  bool IsFollowing() const { return state_ == State::Locked || state_ == State::Running; }
  FrameRate Rate() const { return song_.Get().tempos.Rate(); }
  int64_t PositionOf(int64_t quarter_frame) const;
  int FlywheelLength() const;

  void Search();
  // Where the generator has to be now, for the master to have been at the quarter frame.
  int64_t PositionNow(platform::TimePoint arrived) const;
  void Lock(TimeCode time, int frames_since, platform::TimePoint arrived);
  void CountMissedQuarterFrames(int64_t position);
  std::optional<int64_t> Deviation(int piece, std::optional<TimeCode> time);
  void Start();

  const PlayingSong& song_;
  const EngineOptions& options_;
  TickGenerator& generator_;
  Output& output_;
  SongClock& clock_;

  State state_ = State::Off;
  QuarterFrameAssembler assembler_;
  std::optional<TimeCode> full_frame_;  // Counts from the next quarter frame on.
  bool dropped_out_ = false;

  int64_t quarter_frame_ = 0;  // Where the master is taken to be.
  int64_t cycle_origin_ = 0;   // A quarter frame at which a cycle of eight pieces began.
  int since_received_ = 0;
  int glitches_ = 0;
  int64_t start_quarter_frame_ = 0;
  uint32_t locked_tick_ = 0;
};

}  // namespace qez
