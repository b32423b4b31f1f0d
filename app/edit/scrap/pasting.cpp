#include "app/edit/scrap/pasting.h"

#include <algorithm>

#include "app/edit/event_edits.h"
#include "app/edit/tally.h"
#include "app/shell/document/document.h"

namespace lumarok {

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
    const bool slides = request_.mode == PasteMode::Slide;
    if (slides && overflows(document_.StreamOf(track), request_.to, Span())) return false;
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
  PasteMaps(tally);
}

// The new events are gathered aside and sorted in once. Merging each repetition by itself would
// copy the whole track every time.
void Pasting::PasteIntoTrack(int track, const std::vector<HSTREAM>& slots, Tally& tally) {
  const OwnedSequence workbench = OwnedSequence::Beside(scrap_.sequence);
  const HSTREAM gathered = OrOutOfMemory(SEQCREATESTREAM(workbench, 0, 0));
  for (const HSTREAM slot : slots) AppendRepetitions(gathered, slot, tally);
  SEQTEMPORALSORT(gathered);

  const bool was_blank = !document_.StreamOf(track);
  const HSTREAM target = OrOutOfMemory(document_.EnsureStream(track));
  if (was_blank && !request_.one_track) {
    SEQCLONESTREAMPARAMS(target, slots.front());
    SEQSETSTREAMPARAM(target, StreamTrackNumber, track);
  }
  MakeRoom(target);
  // Behind the old events of the same time, and where nothing overlaps, in order already.
  OrOutOfMemory(SEQINSERTRANGE(target, SEQEVTATTIMEGT(target, SEQSTREAMDUR(gathered)), gathered));
  SEQTEMPORALSORT(target);
}

void Pasting::AppendRepetitions(HSTREAM target, HSTREAM slot, Tally& tally) const {
  const uint32_t count = SEQSTREAMLEN(slot);
  if (count == 0) return;
  const HSTREAM copy = OrOutOfMemory(SEQCLONESTREAM(SequenceOf(target), slot, false));
  for (int repetition = 0; repetition < request_.repetitions; ++repetition) {
    SEQDISPLACELATER(copy, 0, repetition == 0 ? request_.to : scrap_.length);
    OrOutOfMemory(SEQINSERTRANGE(target, SEQSTREAMLEN(target), copy));
    tally.Add(count);
  }
  SEQDESTROYSTREAM(copy);
}

void Pasting::MakeRoom(HSTREAM target) const {
  const uint32_t span = std::min<int64_t>(Span(), kMaxTime + 1);
  if (span == 0) return;
  if (request_.mode == PasteMode::Replace) {
    DeleteEvents(target, request_.to, request_.to + span - 1);
  } else if (request_.mode == PasteMode::Slide) {
    SEQDISPLACELATER(target, request_.to, span);
  }
}

void Pasting::PasteMaps(Tally& tally) const {
  const HSEQ song = document_.CurrentSequence();
  const bool slide = request_.mode == PasteMode::Slide;
  const auto paste = [&](auto paste_map, auto at, auto length, auto... modes) {
    tally.Add();
    OrOutOfMemory(paste_map(scrap_.sequence, song, at, length, request_.repetitions, modes...));
  };
  if (request_.material.tempos) {
    paste(SEQTEMPOPASTE, request_.to, scrap_.length, slide);
    SEQSORTMARKERS(song, 0, 0);
  }
  if (request_.material.meters) {
    paste(SEQMETERPASTE, SEQTICK2MEAS(song, request_.to), scrap_.measures, slide);
  }
  if (request_.material.markers) {
    paste(SEQMARKERPASTE, request_.to, scrap_.length, slide, request_.mode == PasteMode::Replace);
  }
}

}  // namespace lumarok
