/*
 * Reads and edits the meter map of a song, and converts between ticks and measure, beat and tick
 * positions. Queries run inside WithSequence, while changes go through EditMaps, which tells the
 * real-time core once the body is done, even if the body reports failure. Entries are addressed by
 * index, tick or measure, depending on the call. Measures that leave through a 16-bit word are
 * capped by WithinWord instead of wrapping.
 */
#include <qezseq.h>

#include "engine/exports/map_border.h"
#include "engine/song/time_text.h"

using namespace qez;

namespace {

// The caller's buffer comes without a size, so SEQTICK2MBTSTR counts on this many bytes being
// there.
constexpr size_t kMbtTextSize = 16;

// Going through an unsigned byte keeps the sign of a negative key out of the bits above it: -3
// becomes 0xFD, not 0xFFFFFFFD.
uint8_t KeyByte(const MeterEntry& entry) {
  return static_cast<uint8_t>(entry.key);
}

// The key lies in bits 16 to 23 above the meter word, so key -3 with meter 0x0304 gives
// 0x00FD0304.
uint32_t MeterAndKey(const MeterEntry& entry) {
  return KeyByte(entry) << 16 | entry.meter;
}

// An unknown song gives measure 0 and beat 0. SEQMETERCOPY refuses 0 as a measure too, so callers
// can tell it from a real position.
Mbt MbtAt(HSEQ handle, uint32_t tick) {
  const auto convert = [&](Sequence& sequence) { return WithinWord(sequence.meters.ToMbt(tick)); };
  return WithSequence(handle, convert, {.measure = 0, .beat = 0});
}

uint32_t Step(HSEQ handle, uint32_t tick, uint32_t (MeterMap::*step)(uint32_t) const) {
  return WithSequence(handle, [&](Sequence& sequence) { return (sequence.meters.*step)(tick); });
}

}  // namespace

uint16_t SEQCLEARMETERMAP(HSEQ handle, int16_t key, MeterWord meter) {
  return EditMaps(handle, [&](Sequence& sequence) {
    // Replaces the whole map, so earlier meter changes are gone. The map is built with the song's
    // Ppq because it converts ticks by itself.
    sequence.meters = MeterMap(sequence.Ppq(), static_cast<int8_t>(key), meter);
    return true;
  });
}

uint16_t SEQRECALCMETERMAP(HSEQ handle) {
  return EditMaps(handle, [](Sequence& sequence) {
    sequence.meters.Recalculate();
    return true;
  });
}

uint16_t SEQGETMETERMAPLEN(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.meters.Entries().size(); });
}

uint16_t SEQMETERIXBYTICK(HSEQ handle, uint32_t tick) {
  return WithSequence(handle, [&](Sequence& sequence) { return sequence.meters.IndexAt(tick); });
}

uint32_t SEQGETMETERATIX(HSEQ handle, uint16_t index, uint16_t* measure) {
  return WithSequence(handle, [&](Sequence& sequence) -> uint32_t {
    const auto entries = sequence.meters.Entries();
    // An index past the end gives common time and leaves `measure` unwritten.
    if (index >= entries.size()) return kCommonTime;
    Store(measure, entries[index].measure);
    return MeterAndKey(entries[index]);
  });
}

uint32_t SEQGETMETER(HSEQ handle, uint32_t tick) {
  return WithSequence(handle,
                      [&](Sequence& sequence) { return MeterAndKey(sequence.meters.At(tick)); });
}

uint16_t SEQSETMETER(HSEQ handle, uint32_t tick, int16_t key, MeterWord meter) {
  return EditMaps(handle, [&](Sequence& sequence) {
    // Looked up first: shorter measures can bring the next entry ahead of `tick`.
    const size_t index = sequence.meters.IndexAt(tick);
    sequence.meters.Set(tick, static_cast<int8_t>(key), meter);
    // The entry is read again after Set, so the core gets its new content. This comes before the
    // SongChanged that EditMaps sends when the body returns.
    TheEngine().realtime.MeterSet(handle, sequence.meters.Entries()[index]);
    return true;
  });
}

uint16_t SEQINSMETER(HSEQ handle, uint16_t measure, int16_t key, MeterWord meter) {
  return EditMaps(handle, [&](Sequence& sequence) {
    return sequence.meters.Insert(measure, static_cast<int8_t>(key), meter);
  });
}

uint16_t SEQDELMETER(HSEQ handle, uint16_t measure) {
  return EditMaps(handle, [&](Sequence& sequence) { return sequence.meters.Delete(measure); });
}

uint16_t SEQENUMMETERS(HSEQ handle, uint16_t from_measure, uint16_t thru_measure,
                       MeterEnumProc proc, uintptr_t lParam) {
  // Uses WithEngine and not WithSequence, so `proc` runs without the song lock and may call back
  // into the engine. `sequence` serves only to find the first index; from there VisitEntries looks
  // the song up by handle each time, since `proc` may destroy it.
  return WithEngine([&](Engine& engine) {
    const Sequence* sequence = engine.songs.Find(handle);
    if (!sequence || !proc) return false;
    VisitEntries(handle, &Sequence::meters, sequence->meters.IndexAtMeasure(from_measure),
                 &MeterEntry::measure, thru_measure, [&](uint16_t index, const MeterEntry& entry) {
                   proc(handle, index, entry.tick, entry.measure, KeyByte(entry), entry.meter,
                        lParam);
                 });
    // A call with nothing but zeros marks the end. It comes even if no entry was in range or the
    // song vanished on the way. With entries at measures 1, 9 and 17, a walk from the first one
    // through measure 9 makes two calls and then this one.
    proc(0, 0, 0, 0, 0, 0, 0);
    return true;
  });
}

uint32_t SEQSWAPMETERMAPS(HSEQ a, HSEQ b) {
  return EditMaps(a, b, [](Sequence& first, Sequence& second) {
    // Only the entries change places. Each map was built with the Ppq of its own song, and that
    // has to stay behind.
    first.meters.SwapEntries(second.meters);
    return true;
  });
}

uint16_t SEQMETERCOPY(HSEQ source, HSEQ destination, uint16_t from_measure, uint16_t thru_measure,
                      uint16_t cut, uint16_t close_gap, uint16_t* found) {
  // CopyRange clears `found` as well, but the check below can return before reaching it.
  Store(found, false);
  if (from_measure == 0 || thru_measure < from_measure) return false;
  return CopyRange(&Sequence::meters,
                   {source, destination, from_measure, thru_measure, cut != 0, close_gap != 0},
                   found);
}

uint16_t SEQMETERPASTE(HSEQ source, HSEQ destination, uint16_t at_measure, uint16_t measures,
                       uint16_t count, uint16_t insert) {
  return EditMaps(source, destination, [&](Sequence& from, Sequence& to) {
    // Paste reads the source's entries, so they are brought up to date first. This makes the
    // source a changed song too, even though nothing is pasted into it.
    from.meters.Recalculate();
    return to.meters.Paste(from.meters, at_measure, measures, count, insert);
  });
}

uint32_t SEQMBT2TICK(HSEQ handle, uint16_t measure, uint16_t beat, uint16_t tick) {
  return WithSequence(handle, [&](Sequence& sequence) {
    return sequence.meters.ToTick({measure, beat, tick});
  });
}

uint16_t SEQTICK2MBT(HSEQ handle, uint32_t tick, uint16_t* measure, uint16_t* beat,
                     uint16_t* tick_in_beat) {
  const Mbt position = MbtAt(handle, tick);
  StoreMbt(position, measure, beat, tick_in_beat);
  // The result is the tick within the beat, not a success flag.
  return position.tick;
}

uint16_t SEQTICK2MEAS(HSEQ handle, uint32_t tick) {
  return MbtAt(handle, tick).measure;
}

char* SEQTICK2MBTSTR(HSEQ handle, uint32_t tick, char* buffer, uint16_t pad) {
  return WithSequence(handle, [&](Sequence& sequence) {
    // Capped like the numbers of SEQTICK2MBT, so text and numbers agree: measure 70000 shows as
    // 65535 in both.
    CopyText(MbtText(WithinWord(sequence.meters.ToMbt(tick)), pad), buffer, kMbtTextSize);
    return buffer;
  });
}

// Needs no song, so the handle is ignored, and only a null `text` fails.
uint16_t SEQMBTSTR2MBT(HSEQ, char* text, uint16_t* measure, uint16_t* beat, uint16_t* tick) {
  if (!text) return false;
  StoreMbt(ParseMbt(text), measure, beat, tick);
  return true;
}

uint32_t SEQTICKNEXTMEAS(HSEQ handle, uint32_t tick) {
  return Step(handle, tick, &MeterMap::NextMeasure);
}

uint32_t SEQTICKPREVMEAS(HSEQ handle, uint32_t tick) {
  return Step(handle, tick, &MeterMap::PreviousMeasure);
}

uint32_t SEQTICKNEXTBEAT(HSEQ handle, uint32_t tick) {
  return Step(handle, tick, &MeterMap::NextBeat);
}

uint32_t SEQTICKPREVBEAT(HSEQ handle, uint32_t tick) {
  return Step(handle, tick, &MeterMap::PreviousBeat);
}
