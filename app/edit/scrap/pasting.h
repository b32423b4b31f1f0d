#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "app/edit/scrap/scrap.h"
#include "app/edit/scrap_buffer.h"

namespace lumarok {

class Document;
class Tally;

// One paste of a scrap that has the song's resolution.
class Pasting {
 public:
  Pasting(Document& document, const Scrap& scrap, const PasteRequest& request);

  // False when an event would come to lie past the last tick that a song has.
  bool Fits() const;
  // The total for the tally.
  int64_t Work() const;
  // Throws std::bad_alloc and Tally::Cancelled; what is pasted by then stays, in order.
  void Run(Tally& tally);

 private:
  int64_t Span() const { return int64_t{scrap_.length} * request_.repetitions; }
  uint32_t LastTick() const { return std::min<int64_t>(request_.to + Span() - 1, kMaxTime); }
  bool Slides() const { return request_.mode == PasteMode::Slide; }
  void PasteIntoTrack(int track, const std::vector<HSTREAM>& slots, Tally& tally);
  void MakeRoom(HSTREAM target) const;
  uint32_t LastNewTime(const std::vector<HSTREAM>& slots) const;
  static void InsertShifted(HSTREAM target, uint32_t index, HSTREAM slot, uint32_t shift);
  void PasteTempos() const;
  void PasteMeters() const;
  void PasteMarkers() const;

  Document& document_;
  const Scrap& scrap_;
  const PasteRequest request_;
  std::map<int, std::vector<HSTREAM>> slots_by_target_;
};

}  // namespace lumarok
