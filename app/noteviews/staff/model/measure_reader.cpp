/*
 * Collects the song's notes by measure slot and staff, and hands the slots out as finished
 * measures. The constructor lays out all slots and fills slot 0 with the notes that lead up to the
 * view; each ReadNext then reads the events of one more slot. A note that crosses a barline is
 * entered in the later slots at once, so a slot is complete only when those before it have been
 * read.
 */
#include "app/noteviews/staff/model/measure_reader.h"

#include <algorithm>

#include "app/noteviews/staff/model/measure_finishing.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"

namespace lumarok::staff {
namespace {

// How many measures before the first one a note may start and still be seen in it.
constexpr int kLookback = 8;

}  // namespace

// The slots must exist before any event is read. The reader keeps a reference to the score, which
// has to outlive it.
MeasureReader::MeasureReader(const Score& score, int first_measure) : score_(score) {
  InitMeasureSlots(first_measure);
  ReadEvents(0, MeasureStart(score.Sequence(), std::max(first_measure - kLookback, 1)),
             slots_[1].start);
}

void MeasureReader::InitMeasureSlots(int first_measure) {
  uint32_t start = MeasureStart(score_.Sequence(), std::max(first_measure - 1, 1));
  for (int number = first_measure - 1; std::ssize(slots_) < kMeasureSlots; ++number) {
    // A meter that cannot be written closes the view, but the news of it may still be on its way.
    const Meter meter = NotatedMeter(SEQGETMETER(score_.Sequence(), start)).value_or(Meter{});
    MeasureSlot slot{number, start, meter, score_.Resolution().FittedTo(meter)};
    for (int staff = 0; staff < score_.staves.StaffCount(); ++staff) {
      slot.staves.push_back(
          {TrackKeySignatureAt(score_.Sequence(), score_.StreamOfStaff(staff), start)});
    }
    // When the view starts at measure 1, slot 0 is number 0 and takes no time: slot 1 has the same
    // start, and the constructor's read finds an empty range.
    if (number >= 1) start += slot.Ticks();
    played_.emplace_back(slot.staves.size(),
                         TickVoices(slot.Ticks(), slot.grid, score_.options.trim));
    slots_.push_back(std::move(slot));
  }
}

MeasureSlot MeasureReader::ReadNext() {
  const int slot = next_slot_++;
  MeasureSlot measure = slots_[slot];
  ReadEvents(slot, measure.start, measure.start + measure.Ticks());
  for (size_t staff = 0; staff < measure.staves.size(); ++staff) {
    measure.staves[staff].voices =
        FinishStaffMeasure(played_[slot][staff], measure.meter, measure.grid, score_.options.fill);
  }
  return measure;
}

void MeasureReader::ReadEvents(int slot, uint32_t from, uint32_t end) {
  if (from >= end || from > kMaxTime) return;
  const uint32_t measure_start = slots_[slot].start;
  int first_staff = 0;
  for (const StaffTrackEntry& entry : score_.staves.Tracks()) {
    for (auto [index, event] : EventsBetween(score_.song.StreamOf(entry.track), from, end - 1)) {
      const uint32_t note_end = event.Time() + event.duration;
      if (!event.IsNote() || event.data1 > kMaxDataByte || note_end < measure_start) continue;
      // Only the constructor reads from before its slot's start. Such a note is moved up to that
      // start and keeps its end.
      if (event.Time() < measure_start) {
        event.SetTime(measure_start);
        event.SetDuration(note_end - measure_start);
      }
      InsertStaffNote(slot, first_staff + entry.StaffFor(event.data1), index, event);
    }
    first_staff += entry.StaffCount();
  }
}

void MeasureReader::InsertStaffNote(int slot, int staff, uint32_t index, const EventRecord& event) {
  const int slack = slots_[slot].grid.HalfQuantum();
  int start = static_cast<int>(event.Time() - slots_[slot].start);
  // At 480 ticks a quarter and a quantum of 120, a 4/4 measure has 1920 ticks, and a note at 1870
  // opens the next one with its duration unchanged. Past the last slot it is dropped, as the loop
  // below does not run.
  if (start + slack >= slots_[slot].Ticks()) {
    ++slot;
    start = 0;
  } else if (start < slack) {
    start = 0;
  }

  StaffNote note{.event_index = index};
  for (int remaining = event.duration; slot < kMeasureSlots; ++slot) {
    const MeasureSlot& measure = slots_[slot];
    const int barline = measure.Ticks();
    const int end = start + std::max(remaining, measure.grid.Quantum());
    const bool reaches_barline = end >= barline - measure.grid.HalfQuantum();
    // Spelled anew in each measure, because the key may change under a tied note.
    note.written = *PitchToStaffStep(event.data1, measure.staves[staff].key);
    // An end within half a quantum of the barline is drawn to it without a tie. With the numbers
    // above, 300 ticks from 1800 end at 2100, so the note is tied and goes on for 180.
    note.tied_to_next = end >= barline + measure.grid.HalfQuantum();
    played_[slot][staff].AddNoteToStaff(start, reaches_barline ? barline : end, note);
    if (!note.tied_to_next) return;
    note.continues_tie = true;
    remaining = end - barline;
    start = 0;
  }
}

}  // namespace lumarok::staff
