/*
 * Keeps the shown tracks and derives the staves from them: a grand staff entry yields two staves,
 * any other entry one. Changes that affect clefs or the number of entries go through ListStaves,
 * which rebuilds the whole list and so makes earlier staff indices stale. A track's first clefs
 * can be proposed from the range of its notes.
 */
#include "app/noteviews/staff/model/staff_list.h"

#include <algorithm>

#include "app/shell/engine/song_access.h"
#include "app/shell/text/music_text.h"

namespace lumarok::staff {
namespace {

constexpr int kAllOnTreble = 0;
constexpr int kAllOnBass = kMaxDataByte;

int ProposeSplit(HSTREAM stream, int empty_split) {
  int lowest = kMaxDataByte + 1;
  int highest = -1;
  for (const auto& [index, event] : EventsBetween(stream)) {
    if (!event.IsNote()) continue;
    lowest = std::min<int>(lowest, event.data1);
    highest = std::max<int>(highest, event.data1);
    // Notes must reach an octave both below and above middle C for a grand staff. Once they do,
    // later events cannot change the answer.
    if (lowest <= kMiddleC - kSemitonesPerOctave && highest >= kMiddleC + kSemitonesPerOctave) {
      return kMiddleC;
    }
  }
  if (highest < 0) return empty_split;
  // Compares the middle of the range with middle C: keys 40 to 70 add up to 110, less than 120, so
  // they get a bass staff.
  return lowest + highest < 2 * kMiddleC ? kAllOnBass : kAllOnTreble;
}

}  // namespace

StaffTrackEntry ProposeStaves(int track, HSTREAM stream, int empty_split) {
  const int split = ProposeSplit(stream, empty_split);
  if (split == kAllOnTreble) return {track, ClefChoice::Treble};
  if (split == kAllOnBass) return {track, ClefChoice::Bass};
  return {track, ClefChoice::Grand, split};
}

int StaffList::FirstStaffOf(int entry) const {
  return static_cast<int>(std::ranges::find(staves_, entry, &StaffEntry::entry) - staves_.begin());
}

bool StaffList::Append(const StaffTrackEntry& entry) {
  if (StaffCount() + entry.StaffCount() > kMaxStaves) return false;
  tracks_.push_back(entry);
  ListStaves();
  return true;
}

bool StaffList::SetStaffClef(int entry, ClefChoice clefs) {
  StaffTrackEntry& track = tracks_[entry];
  if (clefs == track.clefs) return true;
  // Only a change to a grand staff adds a stave, so the other changes need no room.
  if (clefs == ClefChoice::Grand && StaffCount() == kMaxStaves) return false;
  track.clefs = clefs;
  track.split_key = clefs == ClefChoice::Grand ? kMiddleC : 0;
  ListStaves();
  return true;
}

void StaffList::SetSplitKey(int entry, int key) {
  // At least 1, because 0 is the value of an entry without a split.
  if (tracks_[entry].clefs == ClefChoice::Grand) tracks_[entry].split_key = std::max(key, 1);
}

void StaffList::ListStaves() {
  staves_.clear();
  for (int entry = 0; entry < TrackCount(); ++entry) {
    if (tracks_[entry].clefs != ClefChoice::Bass) staves_.push_back({entry, Clef::Treble});
    if (tracks_[entry].clefs != ClefChoice::Treble) staves_.push_back({entry, Clef::Bass});
  }
}

}  // namespace lumarok::staff
