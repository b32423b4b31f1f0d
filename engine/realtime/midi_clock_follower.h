#pragma once

#include <cstdint>

#include "engine/devices/short_message.h"
#include "engine/realtime/playing_song.h"
#include "engine/realtime/song_clock.h"
#include "engine/realtime/tick_generator.h"

namespace qez {

// Follows a master that sends MIDI clock. It positions the song as soon as the message is parsed,
// so no clock has to wait for the client's thread.
class MidiClockFollower {
 public:
  MidiClockFollower(const PlayingSong& song, const TickGenerator& generator, SongClock& clock)
      : song_(song), generator_(generator), clock_(clock) {}

  // The song has been made ready at 0.
  void Arm();
  void Disarm() { state_ = State::Off; }
  bool IsWaiting() const { return state_ == State::Waiting; }
  bool HasStopped() const { return state_ == State::Stopped; }
  uint32_t StartPosition() const { return start_position_; }

  void OnRealTime(uint8_t status);
  void OnSongPosition(uint16_t sixteenths);

 private:
  enum class State { Off, Waiting, Started, Stopped };

  void OnStart(bool from_the_top);

  const PlayingSong& song_;
  const TickGenerator& generator_;
  SongClock& clock_;
  State state_ = State::Off;
  bool positioned_ = false;
  uint32_t start_position_ = 0;
};

}  // namespace qez
