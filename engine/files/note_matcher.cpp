/*
 * Keeps a stack of open notes for each key and writes durations into the event list as offs
 * arrive. Notes started on the current tick wait outside the stacks, so that its offs reach
 * earlier notes first. FinishTick moves them in, then settles the offs that found no note.
 */
#include "engine/files/note_matcher.h"

namespace qez::smf {

void NoteMatcher::Start(EventList& events, EventRecord note_on) {
  AdvanceTo(note_on.Time());
  keys_[ChannelKeyOf(note_on)].started_now = true;
  started_now_.push_back({&events, events.Size()});
  note_on.duration = kMaxDuration;
  events.Append(note_on);
}

void NoteMatcher::End(const EventRecord& note_off) {
  AdvanceTo(note_off.Time());
  Key& key = keys_[ChannelKeyOf(note_off)];
  if (key.open.empty()) return unmatched_now_.push_back({&key, !key.started_now});
  SetLatestDuration(key);
  key.open.pop_back();
}

void NoteMatcher::FinishTrack() {
  FinishTick();
  for (Key& key : keys_) key.open.clear();
}

void NoteMatcher::AdvanceTo(uint32_t time) {
  if (time == time_) return;
  FinishTick();
  time_ = time;
}

void NoteMatcher::FinishTick() {
  for (const OpenNote& note : started_now_) {
    Key& key = keys_[ChannelKeyOf(note.Event())];
    key.open.push_back(note);
    key.started_now = false;
  }
  started_now_.clear();

  for (const auto& [key, ahead_of_note] : unmatched_now_) {
    if (key->open.empty()) continue;
    SetLatestDuration(*key);
    // After an off and then an on at tick 0, the note has duration 0 but stays open, so an off at
    // 96 makes it 96.
    if (!ahead_of_note) key->open.pop_back();
  }
  unmatched_now_.clear();
}

void NoteMatcher::SetLatestDuration(const Key& key) const {
  EventRecord& note = key.open.back().Event();
  note.SetDuration(time_ - note.Time());
}

}  // namespace qez::smf
