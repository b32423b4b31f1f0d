#pragma once

#include <cstdint>
#include <optional>

#include "engine/realtime/output.h"
#include "engine/realtime/playing_song.h"

namespace qez {

// Clicks on each beat, as a note and through the speaker. It counts in MIDI clocks.
class Metronome {
 public:
  Metronome(const PlayingSong& song, Output& output) : song_(song), output_(output) {}

  bool UsesSpeaker() const { return uses_speaker_; }
  void UseSpeaker(bool on) { uses_speaker_ = on; }
  // A length outside 1..250 leaves the old one in force.
  void SetMeter(const MeterEntry& meter, int ticks_per_clock);

  bool IsOn() const { return on_; }
  // The next step is that many clocks into its measure.
  void Start(int clocks_into_measure);
  void Stop();
  void Step();

 private:
  struct Click {
    int port = 0;
    ShortMessage note_off;
  };

  void BeginClick(bool accented);
  void EndNote();

  const PlayingSong& song_;
  Output& output_;
  bool uses_speaker_ = true;
  bool on_ = false;
  int beats_per_measure_ = BeatsOf(kCommonTime);
  int clocks_per_beat_ = kClocksPerQuarter;
  int clocks_into_measure_ = 0;
  std::optional<Click> sounding_;
};

}  // namespace qez
