#pragma once

#include "app/noteviews/staff/model/notation.h"

namespace lumarok::staff {

enum class SlotKind { Rest, Chord };

// How much of `length`, starting at `position`, one symbol can stand for without hiding the beats.
int ChooseNoteValue(int position, int length, SlotKind kind, const Meter& meter);

// Cuts the chords, which it ties, or the rests into such values. Triplets are whole as they are.
void SplitWritableValues(Voices& voices, SlotKind kind, const Meter& meter);

}  // namespace lumarok::staff
