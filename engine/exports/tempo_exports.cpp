/*
 * Reads and edits the tempo map of a song and its set of tempo ratios. Map changes go through
 * EditMaps, so the real-time core hears of them, and setting a tempo or selecting a ratio also
 * sends the core the value itself. Ratios are kept in the song apart from the map, in a table of
 * kTempoRatios entries with one selected.
 */
#include <utility>

#include <fmt/format.h>

#include <qezseq.h>

#include "engine/exports/map_border.h"

using namespace qez;

uint16_t SEQGETMINTEMPO() {
  return kMinTempo;
}

uint16_t SEQGETMAXTEMPO() {
  return kMaxTempo;
}

uint16_t SEQCLEARTEMPOMAP(HSEQ handle, uint16_t tempo) {
  const bool cleared = EditMaps(handle, [&](Sequence& sequence) {
    sequence.tempos = TempoMap(tempo);
    return true;
  });
  // Called after EditMaps has returned, because SEQSETTEMPO does its own locking. It sets the same
  // tempo at tick 0 again, which also passes it to the core through TempoSet. An unknown song
  // stops before this.
  return cleared && SEQSETTEMPO(handle, 0, tempo);
}

uint16_t SEQRECALCTEMPOMAP(HSEQ handle) {
  return EditMaps(handle, [](Sequence& sequence) {
    sequence.tempos.Recalculate();
    return true;
  });
}

uint16_t SEQGETTEMPOMAPLEN(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.tempos.Entries().size(); });
}

uint16_t SEQTEMPOIXBYTICK(HSEQ handle, uint32_t tick) {
  return WithSequence(handle, [&](Sequence& sequence) { return sequence.tempos.IndexAt(tick); });
}

int16_t SEQGETTEMPOATIX(HSEQ handle, uint16_t index, uint32_t* tick) {
  // Returned for a bad index as well as an unknown song; `tick` is left unwritten in both cases.
  constexpr int16_t kNoEntry = -1;
  const auto read = [&](Sequence& sequence) -> int16_t {
    const auto entries = sequence.tempos.Entries();
    if (index >= entries.size()) return kNoEntry;
    Store(tick, entries[index].tick);
    return entries[index].tempo;
  };
  return WithSequence(handle, read, kNoEntry);
}

uint16_t SEQGETTEMPO(HSEQ handle, uint32_t tick) {
  return WithSequence(handle, [&](Sequence& sequence) { return sequence.tempos.At(tick).tempo; });
}

uint16_t SEQSETTEMPO(HSEQ handle, uint32_t tick, uint16_t tempo) {
  return EditMaps(handle, [&](Sequence& sequence) {
    sequence.tempos.Set(tick, tempo);
    // Read back from the map instead of passing on `tempo`, so that the core gets the value the
    // map really holds at `tick`.
    TheEngine().realtime.TempoSet(handle, sequence.tempos.At(tick).tempo);
    return true;
  });
}

uint16_t SEQINSTEMPO(HSEQ handle, uint32_t tick, uint16_t tempo) {
  return EditMaps(handle, [&](Sequence& sequence) { return sequence.tempos.Insert(tick, tempo); });
}

uint16_t SEQDELTEMPO(HSEQ handle, uint32_t tick) {
  return EditMaps(handle, [&](Sequence& sequence) { return sequence.tempos.Delete(tick); });
}

uint16_t SEQENUMTEMPOS(HSEQ handle, uint32_t from_tick, uint32_t thru_tick, TempoEnumProc proc,
                       uintptr_t lParam) {
  // No song lock is held while `proc` runs, as in SEQENUMMETERS, so it may change the song it is
  // being shown.
  return WithEngine([&](Engine& engine) {
    const Sequence* sequence = engine.songs.Find(handle);
    if (!sequence || !proc) return false;
    VisitEntries(handle, &Sequence::tempos, sequence->tempos.IndexAt(from_tick), &TempoEntry::tick,
                 thru_tick, [&](uint16_t index, const TempoEntry& entry) {
                   // The 64-bit time is passed as two halves, the high one first: 0x100000005
                   // arrives as 1 and 5.
                   proc(handle, index, entry.tick, entry.tempo, entry.time >> 32,
                        static_cast<uint32_t>(entry.time), lParam);
                 });
    // The closing call with zeros tells `proc` that no more entries follow, and is made even when
    // none were found.
    proc(0, 0, 0, 0, 0, 0, 0);
    return true;
  });
}

uint32_t SEQSWAPTEMPOMAPS(HSEQ a, HSEQ b) {
  return EditMaps(a, b, [](Sequence& first, Sequence& second) {
    // The maps are swapped whole, unlike the meter maps, so the frame rate and frame offset kept
    // in them change songs too.
    std::swap(first.tempos, second.tempos);
    return true;
  });
}

uint16_t SEQTEMPOCOPY(HSEQ source, HSEQ destination, uint32_t from_tick, uint32_t thru_tick,
                      uint16_t cut, uint16_t close_gap, uint16_t* found) {
  return CopyRange(&Sequence::tempos,
                   {source, destination, from_tick, thru_tick, cut != 0, close_gap != 0}, found);
}

uint16_t SEQTEMPOPASTE(HSEQ source, HSEQ destination, uint32_t at_tick, uint32_t length,
                       uint16_t count, uint16_t insert) {
  return EditMaps(source, destination, [&](Sequence& from, Sequence& to) {
    // Updates the source before its entries are read. Source and destination may be the same song,
    // and then this updates the map that is pasted into.
    from.tempos.Recalculate();
    return to.tempos.Paste(from.tempos, at_tick, length, count, insert);
  });
}

uint16_t SEQGETTEMPORATIO(HSEQ handle, uint16_t index) {
  // The index goes straight into the array below, so it is checked first, here and in the next two
  // functions.
  if (index >= kTempoRatios) return 0;
  return WithSequence(handle, [&](Sequence& sequence) { return sequence.tempo_ratios[index]; });
}

uint16_t SEQSETTEMPORATIO(HSEQ handle, uint16_t index, uint16_t ratio) {
  if (index >= kTempoRatios) return false;
  return WithSequence(handle, [&](Sequence& sequence) {
    // Only stores the ratio; SEQSELECTTEMPORATIO is what passes one to the core.
    sequence.tempo_ratios[index] = static_cast<TempoRatio>(ratio);
    return true;
  });
}

uint16_t SEQSELECTTEMPORATIO(HSEQ handle, uint16_t index) {
  if (index >= kTempoRatios) return false;
  return WithSequence(handle, [&](Sequence& sequence) {
    sequence.selected_ratio = index;
    // Sends the ratio itself, not the index, so the core needs no access to the table.
    TheEngine().realtime.RatioSelected(handle, sequence.tempo_ratios[index]);
    return true;
  });
}

uint16_t SEQWHICHTEMPORATIO(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.selected_ratio; });
}

char* SEQTEMPORATIO2STR(uint16_t ratio, char* buffer) {
  if (!buffer) return nullptr;
  constexpr int kHundredths = 100;
  // Works in whole hundredths and drops the rest. Three quarters of kUnitTempoRatio gives 75 and
  // prints as 0.75; the two-digit format keeps 105 from printing as 1.5 instead of 1.05. The
  // buffer must have room for the text and its terminator.
  const int hundredths = static_cast<TempoRatio>(ratio) * kHundredths / kUnitTempoRatio;
  *fmt::format_to(buffer, "{}.{:02}", hundredths / kHundredths, hundredths % kHundredths) = '\0';
  return buffer;
}
