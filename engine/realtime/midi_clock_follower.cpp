#include "engine/realtime/midi_clock_follower.h"

namespace qez {

void MidiClockFollower::Arm() {
  state_ = State::Waiting;
  positioned_ = false;
}

// A Stop means nothing before the start: masters send one before they locate.
void MidiClockFollower::OnRealTime(uint8_t status) {
  if (state_ == State::Waiting) {
    if (status == kStartStatus || status == kContinueStatus) OnStart(status == kStartStatus);
  } else if (state_ == State::Started && status == kClockStatus) {
    if (!clock_.IsRunning()) clock_.SeqClockStart(true);
    clock_.SeqAdvanceTicks(generator_.TicksPerClock());
  } else if (state_ == State::Started && status == kStopStatus) {
    clock_.Hold();
    state_ = State::Stopped;
  }
}

void MidiClockFollower::OnSongPosition(uint16_t sixteenths) {
  if (state_ != State::Waiting) return;
  clock_.Locate(sixteenths * generator_.TicksPerSixteenth(), StartingSettings::Send);
  positioned_ = true;
}

void MidiClockFollower::OnStart(bool from_the_top) {
  const uint32_t now = song_.Get().now;
  if (from_the_top && now != 0) {
    // A chase for the earlier position may have changed what the settings had set.
    clock_.Locate(0, positioned_ ? StartingSettings::Send : StartingSettings::Omit);
  } else if (!positioned_) {
    clock_.Prepare(now, StartingSettings::Omit);
  }
  start_position_ = song_.Get().now;
  state_ = State::Started;
}

}  // namespace qez
