#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/realtime/metronome.h"
#include "engine/realtime/output.h"
#include "engine/realtime/player.h"
#include "engine/realtime/playing_song.h"
#include "engine/realtime/recorder.h"
#include "engine/realtime/tick_generator.h"

namespace qez {

enum class StartingSettings { Omit, Send };

// What a tick does, wherever it comes from: MIDI clock and metronome, the recorder's time, Now with
// the tempo and meter in force, the loop and the count-in. MIDI clock goes out even while the song
// stands.
class SongClock {
 public:
  SongClock(const PlayingSong& song, TickGenerator& generator, Output& output, Metronome& metronome,
            Recorder& recorder, Player& player);

  SourceClock Source() const { return source_; }
  void SeqSetClockSourceRt(SourceClock source);
  bool IsRunning() const { return running_; }
  bool IsCountingIn() const { return count_in_left_ > 0; }
  uint16_t CountInBeatsLeft() const;
  // Playback has come to Stop At, and does not loop from there.
  bool IsAtStopPoint() const;

  // Has everything go on from `tick`, and chases if that is called for. Now is the caller's to set.
  void Prepare(uint32_t tick, StartingSettings settings);
  // Sets Now as well.
  void Locate(uint32_t tick, StartingSettings settings);

  // Under the internal clock: starts at Now, when recording after the count-in.
  void StartOrCountIn();
  void SeqClockStart(bool resume);
  // The master has stopped; the transport will follow.
  void Hold() { running_ = false; }
  void SeqClockStop();
  void SeqAdvanceTicks(int ticks);

  // The song's setting for recording or for playing, whichever is going on.
  bool WantsMetronome() const;
  void StartMetronome();

 private:
  void SeqResetCounters();
  void SeqTimerCounters();
  void SendSync(SystemStatus status);
  void StartInternally();
  void EndCountIn();

  int SeqPlayTick();
  int64_t FollowMaps(uint32_t now);
  bool HasStopPoint() const;
  bool Loops() const;
  void LoopBack();
  void AdvanceNow(int ticks);
  int64_t NextTickPosition() const;

  const PlayingSong& song_;
  TickGenerator& generator_;
  Output& output_;
  Metronome& metronome_;
  Recorder& recorder_;
  Player& player_;

  SourceClock source_ = SourceClock::Internal;
  bool running_ = false;
  int64_t count_in_left_ = 0;

  // Ticks to go until the next MIDI clock, the next play tick, and the recorder's first step.
  int midi_clock_counter_ = 1;
  int play_counter_ = 1;
  int recorder_counter_ = 0;
  int elapsed_ = 0;  // What the next play tick adds to Now.

  // Where the map entries in force begin.
  uint32_t tempo_tick_ = 0;
  uint32_t meter_tick_ = 0;
};

}  // namespace qez
