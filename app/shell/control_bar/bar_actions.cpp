/*
 * Changes the tempo map, the meter/key map, the tempo ratios, the loop and the clock source of the
 * song on behalf of the control bar. Functions that ask for a value first read the one in force,
 * show it in a dialog and leave the song alone if none is entered. Click actions run inside
 * BarItems::Refreshing, which redraws the bar afterwards; the tempo spinner does not, and relies
 * on the Tempos notice sent here.
 */
#include "app/shell/control_bar/bar_actions.h"

#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/hooks.h"
#include "app/shell/transport/clock_source.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kTempoSteps[] = {100, -100, 1000, -1000};  // By SpinStep.
constexpr HelpContext kTempoHelp = HelpFor(CommandId::ViewTempo);

// A tempo outside the limits is dropped, not clamped: if the maximum were 25000, a step of 1000
// from 24500 would leave 24500. The notice goes out only once the sequence has taken the change.
void SetTempoAt(Shell& shell, uint32_t tick, int64_t tempo) {
  if (tempo < SEQGETMINTEMPO() || tempo > SEQGETMAXTEMPO()) return;
  if (!SEQSETTEMPO(shell.document.CurrentSequence(), tick, tempo)) return;
  shell.views.BroadcastViewNotify({.code = ChangeCode::Tempos, .tick = tick});
}

}  // namespace

void GoToSmpteTime(Shell& shell) {
  if (shell.document.playing) return MessageBeep();
  FieldDescriptor time{.type = TY_SMPTE, .value = shell.document.Now()};
  if (!InputValueBox(shell, "Goto", "Time:", time, HelpFor(CommandId::GotoTime))) return;
  SEQSETNOW(shell.document.CurrentSequence(), time.value);
}

void SetLoop(Shell& shell, bool on) {
  using enum SequenceParam;
  Document& document = shell.document;
  // The points are set before the flags, so that the loop is not switched on with an old range.
  // Switching off leaves the points in place.
  if (on) MoveLoopToRange(document);
  for (const SequenceParam flag : {RewindToEnabled, StopAtEnabled, AutoRestart}) {
    document.SetParam(flag, on);
  }
  shell.views.BroadcastViewNotify({ChangeCode::TransportState});
  document.CountChange();
}

void MoveLoopToRange(Document& document) {
  document.SetParam(SequenceParam::RewindToTime, document.from);
  document.SetParam(SequenceParam::StopAtTime, document.thru);
}

void CycleClockSource(Shell& shell) {
  if (shell.document.playing) return MessageBeep();
  // Wraps round: with three sources, index 2 gives (2 + 1) % 3 = 0.
  SetClockSource(shell, (ClockSourceIndex(shell.document) + 1) % kClockSourceCount);
}

void ChangeCurrentTempo(Shell& shell) {
  const uint32_t now = shell.document.Now();
  FieldDescriptor tempo{.type = TY_HUNDREDTHS,
                        .value = SEQGETTEMPO(shell.document.CurrentSequence(), now),
                        .min = SEQGETMINTEMPO(),
                        .max = SEQGETMAXTEMPO()};
  if (InputValueBox(shell, "Current Tempo Map Entry", "Tempo:", tempo, kTempoHelp)) {
    SetTempoAt(shell, now, tempo.value);
  }
}

void StepCurrentTempo(Shell& shell, SpinStep step) {
  const uint32_t now = shell.document.Now();
  const int tempo = SEQGETTEMPO(shell.document.CurrentSequence(), now);
  SetTempoAt(shell, now, tempo + kTempoSteps[static_cast<int>(step)]);
}

void ChangeCurrentMeter(Shell& shell) {
  if (shell.document.playing) return;
  const HSEQ sequence = shell.document.CurrentSequence();
  const uint32_t now = shell.document.Now();
  MeterChange old;
  // One call yields the whole entry: the measure through the pointer, and the meter and key packed
  // in the result.
  const uint32_t entry = SEQGETMETERATIX(sequence, SEQMETERIXBYTICK(sequence, now), &old.measure);
  old.meter = static_cast<MeterWord>(entry);
  old.key = KeyOf(entry);

  const std::optional<MeterChange> entered = shell.hooks.run_meter_change_dialog(old);
  if (!entered || !SEQSETMETER(sequence, now, entered->key, entered->meter)) return;
  // Meter and key are announced apart, so a new key under the same meter sends KeySignatures
  // alone.
  if (entered->meter != old.meter) {
    shell.views.BroadcastViewNotify({.code = ChangeCode::Meters, .tick = now});
  }
  if (entered->key != old.key) {
    shell.views.BroadcastViewNotify({.code = ChangeCode::KeySignatures, .tick = now});
  }
}

void ChangeTempoRatio(Shell& shell, int index) {
  const HSEQ sequence = shell.document.CurrentSequence();
  FieldDescriptor ratio{
      .type = TY_RATIO, .value = SEQGETTEMPORATIO(sequence, index), .min = 1, .max = UINT8_MAX};
  if (!InputValueBox(shell, "Tempo Ratio", "Amount:", ratio, kTempoHelp)) return;
  SEQSETTEMPORATIO(sequence, index, ratio.value);
  // A ratio takes effect when it is selected.
  if (SEQWHICHTEMPORATIO(sequence) == index) SEQSELECTTEMPORATIO(sequence, index);
  shell.document.CountChange();
}

}  // namespace lumarok
