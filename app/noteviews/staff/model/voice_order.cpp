/*
 * Compares voices in pairs, one segment at a time, and swaps them where the earlier voice has the
 * higher notes. A swap exchanges everything from the segment's start to the end of the measure, so
 * the next segment is read from the voices as they then stand and may swap them back. Chords that
 * sound alone are judged by the middle step between chords heard together.
 */
#include "app/noteviews/staff/model/voice_order.h"

#include <algorithm>
#include <iterator>

#include "app/noteviews/staff/model/voice_cursor.h"

namespace lumarok::staff {
namespace {

// A stretch of two voices whose ends no chord reaches across.
struct Segment {
  int end = 0;
  std::optional<int> middle;  // The step between its first two chords that sound together.
  bool has_lone_chord = false;
  bool is_upside_down = false;
};

int LowestStep(const NoteSlot& slot) {
  return slot.chords.front().front().written.step;
}

// The first pair of chords that sound together settles the segment, overriding what a lone chord
// suggested. Steps 4 and 7 give a middle of 6; a lone chord at 6 then belongs to the upper voice
// and one at 5 to the lower. Without a known middle, a lone chord leaves the order as it is.
void Judge(const NoteSlot& lower, const NoteSlot& upper, std::optional<int> known_middle,
           Segment& segment) {
  if (segment.middle || (lower.IsRest() && upper.IsRest())) return;
  if (!lower.IsRest() && !upper.IsRest()) {
    segment.middle = (LowestStep(lower) + LowestStep(upper) + 1) / 2;
    segment.is_upside_down = LowestStep(upper) < LowestStep(lower);
  } else if (!segment.has_lone_chord) {
    segment.has_lone_chord = true;
    segment.is_upside_down = known_middle && (upper.IsRest() ? LowestStep(lower) >= *known_middle
                                                             : LowestStep(upper) < *known_middle);
  }
}

// Nothing at the end of the measure.
std::optional<Segment> ReadSegment(Voice& earlier, Voice& later, int start,
                                   std::optional<int> known_middle) {
  VoiceCursor lower(earlier, start);
  VoiceCursor upper(later, start);
  if (lower.AtEnd()) return std::nullopt;
  for (Segment segment;;) {
    Judge(lower.Slot(), upper.Slot(), known_middle, segment);
    VoiceCursor& shorter = lower.End() < upper.End() ? lower : upper;
    const VoiceCursor& longer = lower.End() < upper.End() ? upper : lower;
    // A chord that ends inside the other voice's longer rest also closes the segment, because a
    // rest can be cut there. A triplet chord does not.
    const bool ends_in_rest =
        !shorter.Slot().IsRest() && !shorter.Slot().IsTriplet() && longer.Slot().IsRest();
    if (shorter.End() == longer.End() || ends_in_rest) {
      segment.end = shorter.End();
      return segment;
    }
    shorter.Advance();
  }
}

Voice TakeTail(Voice& voice, int position) {
  VoiceCursor cursor(voice, position);
  cursor.CutRestAt(position);
  Voice tail(std::make_move_iterator(cursor.Place()), std::make_move_iterator(voice.end()));
  voice.erase(cursor.Place(), voice.end());
  return tail;
}

void AppendTail(Voice& voice, Voice tail) {
  // Joins the rests on both sides of the seam, so a rest cut by TakeTail does not stay in pieces:
  // 24 and 72 become 96.
  if (!voice.empty() && voice.back().IsRest() && tail.front().IsRest()) {
    tail.front().length += voice.back().length;
    voice.pop_back();
  }
  std::ranges::move(tail, std::back_inserter(voice));
}

void ExchangeFrom(int position, Voice& one, Voice& other) {
  Voice tail = TakeTail(one, position);
  AppendTail(one, TakeTail(other, position));
  AppendTail(other, std::move(tail));
}

void OrderVoicePair(Voice& later, Voice& earlier) {
  std::optional<int> middle;
  bool has_undecided = false;  // Lone chords that came before there was a middle to judge them by.
  int start = 0;
  while (const std::optional<Segment> segment = ReadSegment(earlier, later, start, middle)) {
    // The first middle found sends the walk back to the start if lone chords were passed without
    // one. The middle stays known from then on, so this happens at most once.
    const bool starts_again = !middle && segment->middle && has_undecided;
    has_undecided |= segment->has_lone_chord;
    if (segment->middle) middle = segment->middle;
    if (!starts_again && segment->is_upside_down) ExchangeFrom(start, earlier, later);
    start = starts_again ? 0 : segment->end;
  }
}

}  // namespace

void OrderVoices(Voices& voices) {
  for (size_t one = 0; one < voices.size(); ++one) {
    // Each pair comes up twice, since a swap with a third voice can upset an order already
    // settled.
    for (size_t other = 0; other < voices.size(); ++other) {
      if (one != other) OrderVoicePair(voices[std::max(one, other)], voices[std::min(one, other)]);
    }
  }
}

}  // namespace lumarok::staff
