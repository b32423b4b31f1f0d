#include "app/edit/transforms/transforms.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

// The B below the lowest C, which is a key when it is sharp.
constexpr int kLowestStep = -1;

// Moves `value` by as few whole octaves as bring it to `limit` or above.
int RaisedTo(int limit, int value, int octave) {
  return value >= limit ? value : value + (limit - value + octave - 1) / octave * octave;
}

int FoldedIntoKeys(int key) {
  const int not_too_high = -RaisedTo(-kMaxDataByte, -key, kSemitonesPerOctave);
  return RaisedTo(0, not_too_high, kSemitonesPerOctave);
}

// A note that is foreign to the key signature loses its accidental on the way.
int MovedBySteps(int key, int steps, int key_signature) {
  const std::optional<StaffStep> note = PitchToStaffStep(key, key_signature);
  if (!note) return key;
  const int step = RaisedTo(kLowestStep, note->step + steps, kStepsPerOctave);
  return StaffStepToPitch({.step = step, .implied = true}, key_signature);
}

bool HasKey(const EventRecord& event) {
  return event.IsNote() || event.Kind() == EventKind::KeyAftertouch;
}

void TransposeEvents(Editor& editor, const EditRange& range, int amount, bool diatonic) {
  if (amount == 0) return;
  const HSEQ song = editor.shell.document.CurrentSequence();
  editor.Transform(range, UndoFlags::SelectedTracks, HasKey, [&](EventRecord& event) {
    event.data1 = FoldedIntoKeys(
        diatonic ? MovedBySteps(event.data1, amount, KeySignatureAt(song, event.Time()))
                 : event.data1 + amount);
  });
}

bool Ask(Editor& editor, Fields& fields) {
  ParamDialog dialog(editor.shell, "TRANSPOSE", "Transpose", fields.table);
  AddFilteredRangeControls(dialog.Body());
  dialog.Body().Edit("&Amount:", kAmountField);
  dialog.Body().Check("&Diatonic Math", kDiatonicCheck);
  return dialog.RunParamDialog();
}

CommandResult Run(Editor& editor, const Fields& fields) {
  TransposeEvents(editor, fields.Range(), fields[kAmountField], fields[kDiatonicCheck] != 0);
  return {};
}

}  // namespace

FieldCommand EditTranspose() {
  return {CommandId::EditTranspose, "EditTranspose",
          FilteredRangeFields({{kAmountField, TY_SEMITONES, 0, -kMaxDataByte, kMaxDataByte},
                               {kDiatonicCheck, TY_CHECK}}),
          Ask, Run};
}

}  // namespace lumarok
