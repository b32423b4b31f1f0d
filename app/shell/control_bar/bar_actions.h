#pragma once

#include "app/shell/controls/spin_ctrl.h"
#include "app/shell/shell.h"

// What the items of the control bar do that no command does.
namespace lumarok {

void GoToSmpteTime(Shell& shell);

// Sets the shuttle to loop From..Thru, or switches it off.
void SetLoop(Shell& shell, bool on);
void MoveLoopToRange(Document& document);

// Internal, MIDI, SMPTE and round again.
void CycleClockSource(Shell& shell);

// These work on the entry of the tempo map, or of the meter/key map, that is in force at Now.
void ChangeCurrentTempo(Shell& shell);
void StepCurrentTempo(Shell& shell, SpinStep step);
void ChangeCurrentMeter(Shell& shell);

void ChangeTempoRatio(Shell& shell, int index);

}  // namespace lumarok
