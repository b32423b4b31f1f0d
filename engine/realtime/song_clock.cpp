#include "engine/realtime/song_clock.h"

#include <algorithm>
#include <utility>

#include "engine/song/ticks.h"

namespace qez {
namespace {

constexpr int kShortestLoopInQuarters = 2;

// Calls `apply` with the map's entry at `now` unless that is the one in force already. Looking it
// up each time lets the client edit the map during playback. Answers where the next entry begins.
template <typename Map, typename Apply>
int64_t Follow(const Map& map, uint32_t now, uint32_t& in_force, Apply apply) {
  const auto entries = map.Entries();
  const size_t index = map.IndexAt(now);
  if (std::exchange(in_force, entries[index].tick) != entries[index].tick) apply(entries[index]);
  return index + 1 < entries.size() ? entries[index + 1].tick : INT64_MAX;
}

}  // namespace

SongClock::SongClock(const PlayingSong& song, TickGenerator& generator, Output& output,
                     Metronome& metronome, Recorder& recorder, Player& player)
    : song_(song),
      generator_(generator),
      output_(output),
      metronome_(metronome),
      recorder_(recorder),
      player_(player) {}

void SongClock::SeqSetClockSourceRt(SourceClock source) {
  source_ = source;
  if (source != SourceClock::Internal) generator_.SeqSetRatioRt(kUnitTempoRatio);
  generator_.Locate(0);
}

uint16_t SongClock::CountInBeatsLeft() const {
  const Sequence& song = song_.Get();
  return Saturate<uint16_t>(count_in_left_ / song.meters.At(song.now).ticks_per_beat);
}

bool SongClock::IsAtStopPoint() const {
  return HasStopPoint() && !Loops() && song_.Get().now >= song_.Params().stop_at_time;
}

void SongClock::Prepare(uint32_t tick, StartingSettings settings) {
  Sequence& song = song_.Get();
  player_.Seek(tick);
  recorder_.SetTime(song.now);
  tempo_tick_ = meter_tick_ = UINT32_MAX;
  FollowMaps(tick);

  if (settings == StartingSettings::Send) player_.SendStartingSettings();
  // A start that is only being made ready at 0 keeps the chase for where it really begins.
  if (song.params.search_back && tick == song.now) {
    if (std::exchange(song.params.chase_pending, false)) player_.SendChased(tick);
  }
}

void SongClock::Locate(uint32_t tick, StartingSettings settings) {
  song_.Get().SetNow(tick);
  Prepare(tick, settings);
  SeqResetCounters();
}

void SongClock::StartOrCountIn() {
  const Sequence& song = song_.Get();
  generator_.Locate(0);
  SeqResetCounters();
  if (recorder_.IsRecording()) {
    count_in_left_ =
        int64_t{song.params.metronome.count_in} * song.meters.At(song.now).ticks_per_measure;
  }
  if (IsCountingIn()) return StartMetronome();
  StartInternally();
  if (WantsMetronome()) StartMetronome();
}

void SongClock::SeqClockStart(bool resume) {
  SeqResetCounters();
  running_ = true;
  SendSync(resume ? kContinueStatus : kStartStatus);
}

void SongClock::SeqClockStop() {
  SendSync(kStopStatus);
  if (elapsed_ > play_counter_) AdvanceNow(elapsed_ - play_counter_);
  running_ = false;
  count_in_left_ = 0;
  SeqResetCounters();
  metronome_.Stop();
  output_.SeqAllNotesOff();
  generator_.ResetRate();
  generator_.Locate(0);
}

void SongClock::SeqAdvanceTicks(int ticks) {
  while (ticks-- > 0) SeqTimerCounters();
}

void SongClock::StartMetronome() {
  const MeterMap& meters = song_.Get().meters;
  const uint32_t next_clock = Saturate<uint32_t>(NextTickPosition() + midi_clock_counter_ - 1);
  const MeterEntry& meter = meters.At(next_clock);
  metronome_.Start((next_clock - meter.tick) % meter.ticks_per_measure /
                   generator_.TicksPerClock());
}

bool SongClock::WantsMetronome() const {
  const MetronomeParams& params = song_.Params().metronome;
  return recorder_.IsRecording() ? params.while_recording : params.while_playing;
}

// The next tick is the one at Now itself. A master's clock stands for the ticks that follow it, and
// they all run at once, so the recorder has to stay a whole clock behind them.
void SongClock::SeqResetCounters() {
  midi_clock_counter_ = play_counter_ = 1;
  elapsed_ = 0;
  recorder_counter_ = source_ == SourceClock::MidiClock ? generator_.TicksPerClock() : 1;
}

void SongClock::SeqTimerCounters() {
  if (running_) {
    if (recorder_counter_ == 0) recorder_.Tick(output_.Moment());
    if (recorder_counter_ > 0) --recorder_counter_;
    // First, so that this very tick is the first of the next pass and the loop keeps time.
    if (Loops() && NextTickPosition() >= song_.Params().stop_at_time) LoopBack();
  }
  if (--midi_clock_counter_ == 0) {
    SendSync(kClockStatus);
    metronome_.Step();
    midi_clock_counter_ = generator_.TicksPerClock();
  }
  if (running_ && --play_counter_ == 0) play_counter_ = elapsed_ = SeqPlayTick();
  if (IsCountingIn() && --count_in_left_ == 0) EndCountIn();
}

void SongClock::SendSync(SystemStatus status) {
  if (song_.Params().sync_out && source_ != SourceClock::MidiClock) {
    output_.SendToSyncPort({status});
  }
}

void SongClock::StartInternally() {
  SeqClockStart(song_.Params().send_continue && song_.Get().now != 0);
}

// Here and not on the client's thread, so that the song begins on the beat however busy that is.
void SongClock::EndCountIn() {
  if (!song_.Params().metronome.while_recording) metronome_.Stop();
  StartInternally();
}

// Answers the ticks until it has to run again: a MIDI clock at most, so that edits are noticed.
int SongClock::SeqPlayTick() {
  AdvanceNow(elapsed_);
  if (IsAtStopPoint()) return generator_.TicksPerClock();
  const uint32_t now = song_.Get().now;
  const int64_t next_change = FollowMaps(now);
  const int64_t next_due = std::min(next_change, player_.PlayDue(now));
  return static_cast<int>(std::clamp<int64_t>(next_due - now, 1, generator_.TicksPerClock()));
}

int64_t SongClock::FollowMaps(uint32_t now) {
  const Sequence& song = song_.Get();
  return std::min(Follow(song.tempos, now, tempo_tick_,
                         [&](const TempoEntry& entry) { generator_.SeqSetTempoRt(entry.tempo); }),
                  Follow(song.meters, now, meter_tick_, [&](const MeterEntry& entry) {
                    metronome_.SetMeter(entry, generator_.TicksPerClock());
                  }));
}

bool SongClock::HasStopPoint() const {
  return source_ == SourceClock::Internal && song_.Params().stop_at_enabled;
}

bool SongClock::Loops() const {
  const SequenceParams& params = song_.Params();
  const int64_t length = int64_t{params.stop_at_time} - params.rewind_to_time;
  return HasStopPoint() && params.rewind_to_enabled && params.auto_restart &&
         length >= kShortestLoopInQuarters * generator_.Ppq();
}

void SongClock::LoopBack() {
  const SequenceParams& params = song_.Params();
  player_.EndNotes();
  if (const HSTREAM take = recorder_.CloseLoopTake(params)) player_.Add(take);
  if (params.zero_controllers && !params.search_back) output_.ZeroControllers();
  Locate(params.rewind_to_time, StartingSettings::Omit);
  recorder_counter_ = 0;  // It has had this tick.
  if (metronome_.IsOn() || WantsMetronome()) StartMetronome();
}

void SongClock::AdvanceNow(int ticks) {
  Sequence& song = song_.Get();
  const uint32_t now = Saturate<uint32_t>(int64_t{song.now} + ticks);
  song.now = HasStopPoint() && !Loops() ? std::min(now, song_.Params().stop_at_time) : now;
}

int64_t SongClock::NextTickPosition() const {
  return int64_t{song_.Get().now} + elapsed_ - play_counter_ + 1;
}

}  // namespace qez
