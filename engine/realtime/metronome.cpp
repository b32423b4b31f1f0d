/*
 * Turns MIDI clocks into metronome clicks. Start sets the place in the measure; each Step then
 * clicks if its clock falls on a beat, and only afterwards moves the count on and ends the note if
 * that is due. Stop silences both speaker and note.
 */
#include "engine/realtime/metronome.h"

namespace qez {
namespace {

constexpr int kMaxLength = 250;
constexpr int kBeatHertz = 1500;
constexpr int kAccentHertz = 3000;

}  // namespace

void Metronome::SetMeter(const MeterEntry& meter, int ticks_per_clock) {
  const auto set = [](int& length, int value) {
    // This also refuses a quotient of 0, so clocks_per_beat_ stays a valid divisor for Step. 96
    // ticks per beat at 4 per clock give 24.
    if (value >= 1 && value <= kMaxLength) length = value;
  };
  set(beats_per_measure_, BeatsOf(meter.meter));
  set(clocks_per_beat_, meter.ticks_per_beat / ticks_per_clock);
}

void Metronome::Start(int clocks_into_measure) {
  on_ = true;
  clocks_into_measure_ = clocks_into_measure;
}

void Metronome::Stop() {
  on_ = false;
  output_.SeqSpeakerTone(0);
  EndNote();
}

void Metronome::Step() {
  if (!on_) return;
  const MetronomeParams& params = song_.Params().metronome;

  output_.SeqSpeakerTone(0);  // A beep lasts one clock.
  if (clocks_into_measure_ % clocks_per_beat_ == 0) {
    BeginClick(params.accent && clocks_into_measure_ == 0);
  }

  const int clocks_into_beat = ++clocks_into_measure_ % clocks_per_beat_;
  // With >=, the measure still ends on the next beat when a new meter has left the count beyond
  // its length.
  if (clocks_into_beat == 0 && clocks_into_measure_ >= beats_per_measure_ * clocks_per_beat_) {
    clocks_into_measure_ = 0;
  }
  if (clocks_into_measure_ == 0 || clocks_into_beat == params.duration) EndNote();
}

void Metronome::BeginClick(bool accented) {
  const MetronomeParams& params = song_.Params().metronome;
  if (uses_speaker_) output_.SeqSpeakerTone(accented ? kAccentHertz : kBeatHertz);
  if (params.velocity == 0 || params.duration == 0) return;

  // Must come before sounding_ is overwritten, or the old note would never get its note-off.
  EndNote();
  const int velocity = accented ? kMaxDataByte : params.velocity;
  output_.SeqSendShort(params.port,
                       ShortMessage::Make(EventKind::Note, params.channel, params.key, velocity));
  // Remembered, since the settings may change while it sounds.
  sounding_ = {params.port, ShortMessage::Make(EventKind::Note, params.channel, params.key)};
}

void Metronome::EndNote() {
  if (sounding_) output_.SeqSendShort(sounding_->port, sounding_->note_off);
  sounding_.reset();
}

}  // namespace qez
