#pragma once

#include <array>
#include <cstdint>

namespace lumarok {

// Each counts as a change of the song unless its comment says "quiet".
enum class ChangeCode {
  Markers = 0,
  Tempos,
  Meters,
  KeySignatures,
  TrackName,
  TrackParams,  // Or the list of tracks.
  PortOrChannel,
  VolumeOrPan,
  KeyOffset,
  Selection,  // From, Thru or the selected tracks. Quiet.
  NowMoved,   // Only PollNow announces this. Quiet.
  Events,
  Timebase,  // Or the SMPTE format.
  StreamDestroyed,
  TracksShifted,
  TracksRenumbered,
  Colors,  // Quiet.
  DocumentClosing,
  NewDocument,     // Quiet.
  CurrentTrack,    // Quiet.
  TransportState,  // Playing, recording, the loop, the record mode or the clock source. Quiet.
};

// {ChangeCode::Events, track}, or {.code = ChangeCode::Tempos, .tick = now}.
struct ViewNotify {
  ChangeCode code;
  int track = -1;        // -1 is all. For TracksShifted, the first one concerned.
  int64_t tick = -1;     // The new Now, or the place of a marker, tempo or meter when it is known.
  int shift = 0;         // TracksShifted: +1 after an insertion, -1 after a deletion.
  uint16_t old_ppq = 0;  // Timebase. Left at 0, both become the song's.
  uint16_t new_ppq = 0;
  const std::array<uint16_t, 256>* new_numbers = nullptr;  // TracksRenumbered, by old number.

  bool Concerns(int some_track) const { return track < 0 || track == some_track; }
  // The number that `old_track` has after TracksShifted or TracksRenumbered; otherwise the same.
  int NewNumberOf(int old_track) const;

  bool operator==(const ViewNotify&) const = default;
};

class ChangeListener {
 public:
  virtual void OnChange(const ViewNotify& change) = 0;

 protected:
  ~ChangeListener() = default;
};

}  // namespace lumarok
