/*
 * Keeps a solo as an index plus the mute flags saved when it began. The index has a value just
 * while a solo is in force, and the menu rows take their check mark and availability from it.
 * Changes to the track table arrive through OnChange, which keeps both in step with the new
 * numbers.
 */
#include "app/edit/tracks/solo.h"

#include <utility>

#include "app/edit/tracks/shift_rows.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

Solo::Solo(Shell& shell) : shell_(shell) {
  const auto in_force = [this] { return solo_track_index_.has_value(); };
  shell.commands.Add({.id = CommandId::TrackSolo,
                      .when = When::Always,
                      .run = [this] { SoloCurrentTrack(); },
                      .checked = in_force});
  shell.commands.Add({.id = CommandId::TrackUnsolo,
                      .when = When::Always,
                      .run = [this] { UnsoloTracks(); },
                      .available = in_force});
  shell.views.AddListener(*this);
}

Solo::~Solo() {
  shell_.views.RemoveListener(*this);
}

void Solo::SoloCurrentTrack() {
  const int current = shell_.document.current_track;
  // When a solo is already in force, the flags must not be saved again, since the present mutes
  // are the solo's own. Only two tracks change, and muting comes first so that soloing the same
  // track twice leaves it audible.
  if (const std::optional<int> previous = std::exchange(solo_track_index_, current)) {
    SetMute(*previous, true);
    SetMute(current, false);
    shell_.views.BroadcastViewNotify({ChangeCode::TrackParams, *previous});
    shell_.views.BroadcastViewNotify({ChangeCode::TrackParams, current});
    return;
  }
  for (int track = 0; track < kTrackCount; ++track) {
    solo_mute_bits_[track] = SEQGETSTREAMPARAM(shell_.document.StreamOf(track), StreamMute);
    SetMute(track, track != current);
  }
  shell_.views.BroadcastViewNotify({ChangeCode::TrackParams});
}

void Solo::UnsoloTracks() {
  solo_track_index_.reset();
  for (int track = 0; track < kTrackCount; ++track) SetMute(track, solo_mute_bits_[track]);
  shell_.views.BroadcastViewNotify({ChangeCode::TrackParams});
}

void Solo::SetMute(int track, bool mute) {
  SEQSETSTREAMPARAM(shell_.document.StreamOf(track), StreamMute, mute);
}

void Solo::OnChange(const ViewNotify& change) {
  // Without a solo the saved flags have no meaning, and the next first Solo fills them all.
  if (!solo_track_index_) return;
  solo_track_index_ = change.NewNumberOf(*solo_track_index_);
  if (change.code == ChangeCode::TracksShifted) {
    // The flags move just as the rows of the table did, and a newly opened row starts as not
    // muted.
    ShiftRows(solo_mute_bits_, change.track, change.shift);
  } else if (change.code == ChangeCode::TracksRenumbered) {
    // The copy keeps flags from being overwritten before they are moved. If track 2 becomes 5,
    // before[2] goes to place 5.
    const auto before = solo_mute_bits_;
    for (int track = 0; track < kTrackCount; ++track) {
      solo_mute_bits_[change.NewNumberOf(track)] = before[track];
    }
  } else if (change.code == ChangeCode::DocumentClosing || change.code == ChangeCode::NewDocument) {
    solo_track_index_.reset();
  }
}

}  // namespace lumarok
