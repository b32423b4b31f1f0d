#include "engine/files/note_matcher.h"

namespace qez::smf {

void NoteMatcher::Start(EventList& events, EventRecord note_on) {
  AdvanceTo(note_on.Time());
  note_on.duration = kMaxDuration;
  started_now_.push_back({&events, events.Size()});
  events.Append(note_on);
}

void NoteMatcher::End(const EventRecord& note_off) {
  AdvanceTo(note_off.Time());
  const int channel_key = ChannelKeyOf(note_off);
  if (!EndLatest(channel_key)) unmatched_now_.push_back(channel_key);
}

void NoteMatcher::FinishTrack() {
  FinishTick();
  for (auto& notes : open_) notes.clear();
}

void NoteMatcher::AdvanceTo(uint32_t time) {
  if (time == time_) return;
  FinishTick();
  time_ = time;
}

void NoteMatcher::FinishTick() {
  for (const OpenNote& note : started_now_) {
    open_[ChannelKeyOf((*note.events)[note.index])].push_back(note);
  }
  started_now_.clear();
  for (const int channel_key : unmatched_now_) EndLatest(channel_key);
  unmatched_now_.clear();
}

bool NoteMatcher::EndLatest(int channel_key) {
  auto& notes = open_[channel_key];
  if (notes.empty()) return false;
  EventRecord& note = (*notes.back().events)[notes.back().index];
  note.SetDuration(time_ - note.Time());
  notes.pop_back();
  return true;
}

}  // namespace qez::smf
