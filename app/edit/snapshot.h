#pragma once

#include <bitset>
#include <cstdint>
#include <map>

#include "app/edit/owned_sequence.h"
#include "app/edit/undo.h"
#include "app/shell/document/document.h"
#include "app/shell/shell.h"

namespace lumarok {

// A copy of the parts of the song that a command is about to change. Both of its operations throw
// std::bad_alloc before they have changed anything.
class Snapshot {
 public:
  // `track` is for UndoFlags::OneTrack.
  Snapshot(const Editor& editor, UndoFlags flags, int track);

  // Swaps those parts with the song's and tells the views. No event is copied.
  void Exchange();

 private:
  bool Holds(UndoFlags part) const;
  void CopyMaps(HSEQ song);
  void ExchangeTracks();
  void ExchangeStreams(HSTREAM& live, HSTREAM& saved, OwnedSequence& waiting_room);
  void ExchangeMaps();
  void ExchangePlaces();
  void Broadcast() const;

  Shell& shell_;
  const UndoFlags flags_;
  OwnedSequence sequence_;
  std::map<int, HSTREAM> streams_;  // By track; 0 for one that was blank.
  std::bitset<kTrackCount> selected_;
  uint32_t from_;
  uint32_t thru_;
  uint32_t now_;
  int current_track_;
};

}  // namespace lumarok
