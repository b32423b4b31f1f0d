/*
 * Copies chosen tracks, maps and positions out of the song and later trades them with the live
 * ones. The constructor clones into a sequence of the snapshot's own, and Exchange swaps both
 * ways, so that afterwards the snapshot holds what the song had and a second Exchange brings that
 * back. The flags given at construction decide in both phases which parts are involved. Tracks,
 * maps and positions are exchanged first and the views are told last.
 */
#include "app/edit/snapshot.h"

#include <utility>

#include "app/edit/editor.h"
#include "app/edit/scrap/scrap.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// The low four bits hold one choice, which is compared as a whole, so the flags for the other
// parts have to be masked off before a switch or comparison.
UndoFlags ChoiceOfTracks(UndoFlags flags) {
  constexpr uint16_t kChoiceBits = 0x000F;
  return static_cast<UndoFlags>(static_cast<uint16_t>(flags) & kChoiceBits);
}

bool IsChosen(const Editor& editor, UndoFlags flags, int given_track, int track) {
  switch (ChoiceOfTracks(flags)) {
    case UndoFlags::SelectedTracks:
      return editor.shell.document.IsCurrentOrSelected(track);
    case UndoFlags::AllTracks:
      return true;
    case UndoFlags::ScrapTracks:
      return editor.scrap.ScrapHasData() && editor.scrap.Contents()->slots.contains(track);
    case UndoFlags::OneTrack:
      return track == given_track;
    default:
      return false;
  }
}

// Only tracks and maps are kept in a sequence.
bool NeedsSequence(UndoFlags flags) {
  constexpr UndoFlags kMaps = UndoFlags::Meters | UndoFlags::Tempos | UndoFlags::Markers;
  return ChoiceOfTracks(flags) != UndoFlags::NoTracks ||
         (static_cast<uint16_t>(flags) & static_cast<uint16_t>(kMaps)) != 0;
}

// False, and the stream stays where it is, when `sequence` has no free slot.
bool MoveInto(HSEQ sequence, HSTREAM& stream) {
  const HSTREAM moved = SEQADOPTSTREAM(sequence, stream);
  if (moved) stream = moved;
  return moved != 0;
}

}  // namespace

// Members are initialised in the order of their declaration, so shell_ has to stay ahead of those
// that are read through it.
Snapshot::Snapshot(const Editor& editor, UndoFlags flags, int track)
    : shell_(editor.shell),
      flags_(flags),
      sequence_(NeedsSequence(flags) ? OwnedSequence::Beside(shell_.document.CurrentSequence())
                                     : OwnedSequence()),
      from_(shell_.document.from),
      thru_(shell_.document.thru),
      now_(shell_.document.Now()),
      current_track_(shell_.document.current_track) {
  // Selection is noted for all tracks, but only a chosen track gets an entry in streams_. A chosen
  // blank track gets 0: if a command then fills it, Exchange moves the new stream out and leaves
  // the track blank again.
  for (int number = 0; number < kTrackCount; ++number) {
    const auto [stream, selected] = shell_.document.tracks[number];
    selected_[number] = selected;
    if (!IsChosen(editor, flags, track, number)) continue;
    streams_[number] = stream ? OrOutOfMemory(SEQCLONESTREAM(sequence_, stream, true)) : 0;
  }
  CopyMaps(shell_.document.CurrentSequence());
}

// One matching bit is enough, so a combination such as Tempos | Markers asks for either.
bool Snapshot::Holds(UndoFlags part) const {
  return static_cast<uint16_t>(flags_) & static_cast<uint16_t>(part);
}

void Snapshot::CopyMaps(HSEQ song) {
  if (Holds(UndoFlags::Meters)) {
    OrOutOfMemory(SEQMETERCOPY(song, sequence_, 1, UINT16_MAX, false, false, nullptr));
  }
  // Locked markers keep their order only under the same tempos.
  if (Holds(UndoFlags::Tempos | UndoFlags::Markers)) {
    // A snapshot of markers alone therefore has tempos too, but ExchangeMaps leaves those
    // unswapped.
    OrOutOfMemory(SEQTEMPOCOPY(song, sequence_, 0, kMaxTime, false, false, nullptr));
  }
  if (Holds(UndoFlags::Markers)) {
    OrOutOfMemory(SEQMARKERCOPY(song, sequence_, 0, UINT32_MAX, false, false, nullptr));
  }
}

void Snapshot::Exchange() {
  if (!streams_.empty()) ExchangeTracks();
  ExchangeMaps();
  ExchangePlaces();
  Broadcast();
}

void Snapshot::ExchangeTracks() {
  Document& document = shell_.document;
  OwnedSequence waiting_room;
  for (auto& [track, saved] : streams_) {
    HSTREAM& live = document.tracks[track].stream;
    // Sent before the move, while the view can still find the stream under its old handle. A track
    // that gets another stream in exchange sends no such notice.
    if (live && !saved) shell_.views.BroadcastViewNotify({ChangeCode::StreamDestroyed, track});
    ExchangeStreams(live, saved, waiting_room);
  }
}

// Adopting needs a free slot, and the stream that moves first frees the slot that the other needs.
// Only when both sequences are full does one of them wait in a third meanwhile.
void Snapshot::ExchangeStreams(HSTREAM& live, HSTREAM& saved, OwnedSequence& waiting_room) {
  const HSEQ song = shell_.document.CurrentSequence();
  // A move gives the stream a new handle. The work is done on copies, and live and saved are
  // written only at the end, so an early return leaves both valid.
  HSTREAM arriving = saved;
  HSTREAM leaving = live;
  if (!leaving) {
    if (arriving && !MoveInto(song, arriving)) return;
  } else if (!arriving) {
    if (!MoveInto(sequence_, leaving)) return;
  } else if (MoveInto(song, arriving)) {
    MoveInto(sequence_, leaving);
  } else if (MoveInto(sequence_, leaving)) {
    MoveInto(song, arriving);
  } else {
    // Made once at most and then reused for the remaining tracks. Parking the leaving stream frees
    // a slot in the song, the arriving one takes it and frees a slot in the snapshot, and the
    // parked one goes there.
    if (!waiting_room) waiting_room = OwnedSequence::Beside(sequence_);
    MoveInto(waiting_room, leaving);
    MoveInto(song, arriving);
    MoveInto(sequence_, leaving);
  }
  live = arriving;
  saved = leaving;
}

void Snapshot::ExchangeMaps() {
  const HSEQ song = shell_.document.CurrentSequence();
  if (Holds(UndoFlags::Tempos)) SEQSWAPTEMPOMAPS(song, sequence_);
  if (Holds(UndoFlags::Meters)) SEQSWAPMETERMAPS(song, sequence_);
  if (Holds(UndoFlags::Markers)) SEQSWAPMARKERMAPS(song, sequence_);
  // The order of locked markers depends on the tempos, so this has to follow the swaps. It is
  // needed even if the markers themselves were not swapped.
  if (Holds(UndoFlags::Tempos)) SEQSORTMARKERS(song, 0, 0);
}

void Snapshot::ExchangePlaces() {
  Document& document = shell_.document;
  if (Holds(UndoFlags::FromAndThru)) {
    std::swap(document.from, from_);
    std::swap(document.thru, thru_);
  }
  if (Holds(UndoFlags::Now)) {
    // The song's time is read into now_ before it is set. With the song at 960 and 0 saved, now_
    // becomes 960 and the song goes to 0.
    SEQSETNOW(document.CurrentSequence(), std::exchange(now_, document.Now()));
  }
  if (Holds(UndoFlags::Selection)) {
    for (int track = 0; track < kTrackCount; ++track) {
      // An element of a bitset is not a bool&, so std::swap cannot be used here.
      selected_[track] = std::exchange(document.tracks[track].selected, selected_.test(track));
    }
  }
  if (Holds(UndoFlags::CurrentTrack)) current_track_ = SetCurrentTrack(shell_, current_track_);
}

// UndoFlags::Selection is about tracks and goes out as TrackParams, while ChangeCode::Selection
// stands for the from and thru times. A changed now time has no row here.
void Snapshot::Broadcast() const {
  const std::pair<bool, ChangeCode> parts[] = {
      {!streams_.empty(), ChangeCode::Events},
      {Holds(UndoFlags::Tempos), ChangeCode::Tempos},
      {Holds(UndoFlags::Meters), ChangeCode::Meters},
      {Holds(UndoFlags::Markers), ChangeCode::Markers},
      {Holds(UndoFlags::FromAndThru), ChangeCode::Selection},
      {Holds(UndoFlags::Selection | UndoFlags::CurrentTrack), ChangeCode::TrackParams},
  };
  for (const auto& [exchanged, code] : parts) {
    if (exchanged) shell_.views.BroadcastViewNotify({code});
  }
}

}  // namespace lumarok
