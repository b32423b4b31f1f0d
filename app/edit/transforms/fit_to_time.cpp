/*
 * Stretches or squeezes the range so that it ends at New Thru, either by moving its events or by
 * changing the tempos beneath them. The dialog fills the fields, Run reads them, and FitSpanToTime
 * turns them into an old and a new length in ticks, which it hands to one of the two ways. Moving
 * events scales ticks by new over old; changing tempos leaves the events on their ticks and scales
 * the tempos by old over new.
 */
#include <algorithm>
#include <vector>

#include <QApplication>

#include "app/edit/transforms/transforms.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kTimeFields[] = {kFromField, kThruField, kNewThruField};

// The range's length before and after, in ticks.
struct Fit {
  int64_t old_span;
  int64_t new_span;
};

// A new span of 0 puts every event of the range on From.
void FitEventTimes(Editor& editor, const EditRange& range, const Fit& fit) {
  // The old span is the divisor below, so a range whose ends coincide is left alone, as is one
  // whose New Thru lies before From.
  if (fit.old_span <= 0 || fit.new_span < 0) return;
  // With From at 480, an old span of 960 and a new one of 480, an event at 1200 is 720 ticks in,
  // becomes 360 ticks in and lands on 840.
  const auto scaled = [&](int64_t ticks) { return LongMulDiv(ticks, fit.new_span, fit.old_span); };
  const TransformResult result = editor.Transform(
      range, UndoFlags::SelectedTracks | UndoFlags::FromAndThru, [&](EventRecord& event) {
        event.SetTime(range.from + scaled(event.Time() - range.from));
        if (event.IsNote()) event.SetDuration(scaled(event.duration));
      });
  if (result == TransformResult::Declined) return;
  editor.MoveSelection(range, range.from, range.from + fit.new_span);
}

// The tempo is kept in 64 bits because it may lie far outside the allowed range until FitTempoMap
// has checked it.
struct TempoChange {
  uint32_t tick;
  int64_t tempo;
};

// The first one is at From. To take no time at all, the tempo would have to be endless.
std::vector<TempoChange> FittedTempos(HSEQ song, const EditRange& range, const Fit& fit) {
  std::vector<TempoChange> changes;
  const int first = SEQTEMPOIXBYTICK(song, range.from);
  // Taking the larger index keeps at least the first entry, so the list is never empty.
  const int last = std::max<int>(first, SEQTEMPOIXBYTICK(song, range.thru));
  for (int index = first; index <= last; ++index) {
    uint32_t tick = 0;
    const int tempo = SEQGETTEMPOATIX(song, index, &tick);
    // An entry that starts before From counts only from From on. Going from 1920 ticks to 960
    // doubles each tempo; a new span of 0 or less gives a value that the range check is sure to
    // refuse.
    changes.push_back(
        {std::max(tick, range.from),
         fit.new_span > 0 ? LongMulDiv(tempo, fit.old_span, fit.new_span) : INT64_MAX});
  }
  return changes;
}

void FitTempoMap(Editor& editor, const EditRange& range, const Fit& fit) {
  if (!editor.undo.PrepareUndo(UndoFlags::Tempos, MenuCommandText(range.command))) return;
  const HSEQ song = editor.shell.document.CurrentSequence();
  const std::vector<TempoChange> changes = FittedTempos(song, range, fit);
  // Every tempo is checked before the first one is written, so a refusal leaves no half-fitted
  // map.
  for (const auto& [tick, tempo] : changes) {
    if (tempo >= kMinTempo && tempo <= kMaxTempo) continue;
    return ErrorBox(
        QString("Desired fit would require a tempo %1 than allowed.\n\nNothing changed.")
            .arg(tempo < kMinTempo ? "smaller" : "bigger"));
  }

  // Entries at both ends of the range keep the music around it at its tempo.
  const auto split_at = [song](uint32_t tick) {
    // Inserting the tempo already in force changes nothing audible. Past the last possible tick
    // there is no music to protect, so that counts as done.
    return tick > kMaxTime || SEQINSTEMPO(song, tick, SEQGETTEMPO(song, tick));
  };
  // This must come before the new tempos are set: the entry after Thru takes the tempo in force
  // there, which would otherwise be a fitted one.
  if (split_at(range.from) && split_at(range.thru + 1)) {
    for (const auto& [tick, tempo] : changes) SEQSETTEMPO(song, tick, tempo);
    SEQSORTMARKERS(song, 0, 0);
  } else {
    ErrorBoxId(StringId::OutOfMemory);
  }
  editor.shell.views.BroadcastViewNotify({.code = ChangeCode::Tempos, .tick = 0});
}

void FitSpanToTime(Editor& editor, const EditRange& range, int64_t new_thru, bool event_times) {
  // Signed 64-bit lengths let a New Thru before From come out negative instead of wrapping round
  // to a huge span.
  const Fit fit{int64_t{range.thru} - range.from,
                std::min<int64_t>(new_thru, kMaxTime) - range.from};
  // Returning here keeps an unchanged length from replacing the current undo step.
  if (fit.old_span == fit.new_span) return;
  (event_times ? FitEventTimes : FitTempoMap)(editor, range, fit);
}

// Both references must outlive the dialog: what is typed goes to the fields, and a switched format
// goes back to the caller's variable.
class FitToTimeDialog : public ParamDialog {
 public:
  FitToTimeDialog(Shell& shell, Fields& fields, FieldType& format)
      : ParamDialog(shell, "FITTOTIME", "Fit to Time", fields.table),
        fields_(fields),
        format_(format) {
    // New Thru starts out equal to Thru, so confirming without a change fits nothing.
    fields.At(kNewThruField).value = fields[kThruField];
    for (const int control : kTimeFields) fields.At(control).type = format;

    AddRangeControls(Body());
    Body().Edit("&New Thru:", kNewThruField);
    Body().Group("Modify by Changing").Radios(kTempoMapRadio, {"Te&mpo Map", "&Event Times"}, 2);
    AddButton("F&ormat", kFormatButton, [this] { SwitchFormat(); });
    // Pressing the Format button takes the focus away, so the last time field is remembered here
    // for SwitchFormat to return to.
    watch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* focus) {
      for (const int control : kTimeFields) {
        if (focus == Control(control)) last_time_field_ = control;
      }
    });
  }

  // The base class would cut the connection only after this class's members are gone, and a focus
  // change in between would write to one of them.
  ~FitToTimeDialog() override { disconnect(watch_); }

 private:
  // Who thinks in real time wants other tempos, and who thinks in measures wants events moved.
  void SwitchFormat() {
    format_ = format_ == TY_MBT ? TY_SMPTE : TY_MBT;
    for (const int control : kTimeFields) {
      FieldDescriptor& field = fields_.At(control);
      // What was typed is saved before the type changes; text that cannot be read leaves the
      // earlier value.
      field.value = ReadDialogField(control).value_or(field.value);
      field.type = format_;
    }
    // The radio value is an index: 0 for the tempo map, 1 for event times, so measures select
    // event times.
    fields_.At(kTempoMapRadio).value = format_ == TY_MBT;
    SetDialogFields();
    FocusField(last_time_field_);
  }

  Fields& fields_;
  FieldType& format_;
  int last_time_field_ = kFromField;
  QMetaObject::Connection watch_;
};

CommandResult Run(Editor& editor, const Fields& fields) {
  FitSpanToTime(editor, fields.Range(), fields[kNewThruField], fields[kTempoMapRadio] != 0);
  return {};
}

}  // namespace

FieldCommand EditFitToTime() {
  // The closure holds the format and the dialog changes it by reference, which is why the lambda
  // is mutable.
  const auto ask = [format = TY_MBT](Editor& editor, Fields& fields) mutable {
    return FitToTimeDialog(editor.shell, fields, format).RunParamDialog();
  };
  return {CommandId::EditFitToTime, "EditFitToTime",
          RangeFields({{kNewThruField, TY_TIME},
                       {kTempoMapRadio, TY_RADIO, 0, kTempoMapRadio, kEventTimesRadio}}),
          ask, Run};
}

}  // namespace lumarok
