#include "app/edit/scrap/pasting.h"

#include <algorithm>
#include <utility>

#include "app/edit/event_edits.h"
#include "app/edit/tally.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"

namespace lumarok {
namespace {

// Also a paste that stops half-way leaves the track in order.
struct SortedAtTheEnd {
  HSTREAM stream;
  ~SortedAtTheEnd() { SEQTEMPORALSORT(stream); }
};

}  // namespace

Pasting::Pasting(Document& document, const Scrap& scrap, const PasteRequest& request)
    : document_(document), scrap_(scrap), request_(request) {
  if (!request.material.events) return;
  for (const auto& [source, slot] : scrap.slots) {
    const int target = request.one_track.value_or(source + request.track_offset);
    if (target >= 0 && target < kTrackCount) slots_by_target_[target].push_back(slot);
  }
}

bool Pasting::Fits() const {
  const auto overflows = [](HSTREAM stream, uint32_t from, int64_t shift) {
    return SEQEVTATTIMEGE(stream, from) < SEQSTREAMLEN(stream) &&
           SEQSTREAMDUR(stream) + shift > kMaxTime;
  };
  const int64_t last_start = request_.to + Span() - scrap_.length;
  for (const auto& [track, slots] : slots_by_target_) {
    if (Slides() && overflows(document_.StreamOf(track), request_.to, Span())) return false;
    for (const HSTREAM slot : slots) {
      if (overflows(slot, 0, last_start)) return false;
    }
  }
  return request_.to <= kMaxTime;
}

int64_t Pasting::Work() const {
  int64_t events = 0;
  for (const auto& [track, slots] : slots_by_target_) {
    for (const HSTREAM slot : slots) events += SEQSTREAMLEN(slot);
  }
  return events * request_.repetitions + request_.material.MapCount();
}

void Pasting::Run(Tally& tally) {
  for (const auto& [track, slots] : slots_by_target_) PasteIntoTrack(track, slots, tally);
  for (const auto& [chosen, paste] : {std::pair(request_.material.tempos, &Pasting::PasteTempos),
                                      {request_.material.meters, &Pasting::PasteMeters},
                                      {request_.material.markers, &Pasting::PasteMarkers}}) {
    if (!chosen) continue;
    tally.Add();
    (this->*paste)();
  }
}

// The new events go in as one run behind the old events of their times, where nothing overlaps in
// order already, and are sorted in once. Merging each repetition by itself would copy the whole
// track every time.
void Pasting::PasteIntoTrack(int track, const std::vector<HSTREAM>& slots, Tally& tally) {
  const bool was_blank = !document_.StreamOf(track);
  const HSTREAM target = OrOutOfMemory(document_.EnsureStream(track));
  if (was_blank && !request_.one_track) {
    SEQCLONESTREAMPARAMS(target, slots.front());
    SEQSETSTREAMPARAM(target, StreamTrackNumber, track);
  }
  MakeRoom(target);
  uint32_t end_of_run = SEQEVTATTIMEGT(target, LastNewTime(slots));
  const SortedAtTheEnd sorted{target};
  for (const HSTREAM slot : slots) {
    const uint32_t count = SEQSTREAMLEN(slot);
    if (count == 0) continue;
    for (int repetition = 0; repetition < request_.repetitions; ++repetition) {
      InsertShifted(target, end_of_run, slot, request_.to + int64_t{repetition} * scrap_.length);
      end_of_run += count;
      tally.Add(count);
    }
  }
}

uint32_t Pasting::LastNewTime(const std::vector<HSTREAM>& slots) const {
  uint32_t last = 0;
  for (const HSTREAM slot : slots) last = std::max(last, SEQSTREAMDUR(slot));
  return std::min<int64_t>(last + request_.to + Span() - scrap_.length, kMaxTime);
}

// The slot's events are moved to their new times only for the moment of their copying, so that
// whoever reads the clip buffer meanwhile finds it as it was.
void Pasting::InsertShifted(HSTREAM target, uint32_t index, HSTREAM slot, uint32_t shift) {
  SEQDISPLACELATER(slot, 0, shift);
  const bool inserted = SEQINSERTRANGE(target, index, slot);
  SEQDISPLACEEARLIER(slot, shift, shift);
  OrOutOfMemory(inserted);
}

void Pasting::MakeRoom(HSTREAM target) const {
  const uint32_t span = std::min<int64_t>(Span(), kMaxTime + 1);
  if (span == 0) return;
  if (request_.mode == PasteMode::Replace) {
    DeleteEvents(target, request_.to, LastTick());
  } else if (Slides()) {
    SEQDISPLACELATER(target, request_.to, span);
  }
}

// When the engine replaces the entries of a map, it also deletes those just after the range. They
// belong to the music that follows, so each of these three spares them.

void Pasting::PasteTempos() const {
  const HSEQ song = document_.CurrentSequence();
  const int64_t end = request_.to + Span();
  uint32_t tick = 0;
  const int tempo = SEQGETTEMPOATIX(song, SEQTEMPOIXBYTICK(song, LastTick() + 1), &tick);
  OrOutOfMemory(SEQTEMPOPASTE(scrap_.sequence, song, request_.to, scrap_.length,
                              request_.repetitions, Slides()));
  if (!Slides() && tick == end) OrOutOfMemory(SEQINSTEMPO(song, tick, tempo));
  SEQSORTMARKERS(song, 0, 0);
}

void Pasting::PasteMeters() const {
  const HSEQ song = document_.CurrentSequence();
  const uint16_t first = SEQTICK2MEAS(song, request_.to);
  const int64_t end = first + int64_t{scrap_.measures} * request_.repetitions;
  const uint32_t end_tick = MeasureStart(song, std::min<int64_t>(end, UINT16_MAX));
  uint16_t measure = 0;
  const uint32_t meter = SEQGETMETERATIX(song, SEQMETERIXBYTICK(song, end_tick), &measure);
  OrOutOfMemory(
      SEQMETERPASTE(scrap_.sequence, song, first, scrap_.measures, request_.repetitions, Slides()));
  if (!Slides() && measure == end) {
    OrOutOfMemory(SEQINSMETER(song, measure, KeyOf(meter), static_cast<MeterWord>(meter)));
  }
}

void Pasting::PasteMarkers() const {
  const HSEQ song = document_.CurrentSequence();
  if (request_.mode == PasteMode::Replace && Span() > 0) {
    SEQMARKERCOPY(song, 0, request_.to, LastTick(), true, false, nullptr);
  }
  OrOutOfMemory(SEQMARKERPASTE(scrap_.sequence, song, request_.to, scrap_.length,
                               request_.repetitions, Slides(), false));
}

}  // namespace lumarok
