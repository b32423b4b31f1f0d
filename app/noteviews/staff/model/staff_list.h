#pragma once

#include <vector>

#include <qezseq.h>

#include "app/shell/notation/staff_metrics.h"

namespace lumarok::staff {

inline constexpr int kMaxStaves = 16;

enum class ClefChoice { Treble, Bass, Grand };

struct StaffTrackEntry {
  int track = 0;
  ClefChoice clefs = ClefChoice::Treble;
  int split_key = 0;  // The lowest key on the upper staff of a grand staff; otherwise 0.

  int StaffCount() const { return clefs == ClefChoice::Grand ? 2 : 1; }
  // Which of its staves a key goes on, from 0.
  int StaffFor(int key) const { return key < split_key ? 1 : 0; }
  bool operator==(const StaffTrackEntry&) const = default;
};

// By the range of the track's notes. `empty_split` is for a track without any: 0 gives it a treble
// staff and 127 a bass staff.
StaffTrackEntry ProposeStaves(int track, HSTREAM stream, int empty_split);

struct StaffEntry {
  int entry = 0;  // The index of its StaffTrackEntry.
  Clef clef = Clef::Treble;
};

// The tracks that are shown, and their staves from top to bottom.
class StaffList {
 public:
  const std::vector<StaffTrackEntry>& Tracks() const { return tracks_; }
  const std::vector<StaffEntry>& Staves() const { return staves_; }
  int TrackCount() const { return static_cast<int>(tracks_.size()); }
  int StaffCount() const { return static_cast<int>(staves_.size()); }
  int FirstStaffOf(int entry) const;
  const StaffTrackEntry& TrackOfStaff(int staff) const { return tracks_[staves_[staff].entry]; }

  // These two are false, and change nothing, when there would be too many staves.
  bool Append(const StaffTrackEntry& entry);
  bool SetStaffClef(int entry, ClefChoice clefs);
  // Only a grand staff has one.
  void SetSplitKey(int entry, int key);
  void SetTrack(int entry, int track) { tracks_[entry].track = track; }

 private:
  void ListStaves();

  std::vector<StaffTrackEntry> tracks_;
  std::vector<StaffEntry> staves_;
};

}  // namespace lumarok::staff
