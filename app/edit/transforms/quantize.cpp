/*
 * Pulls start times towards a grid and rounds durations to it. The dialog turns a note name or a
 * typed number into ticks, Run packs the fields into a Quantization, and QuantizeEvents applies it
 * to each event. Starts are measured from their own measure, which MeasureFinder remembers between
 * events, while durations are rounded on their own.
 */
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>

#include "app/edit/transforms/transforms.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

constexpr int kSixteenths = 16;

// The grid is in ticks and must be at least 1, since it is used as a divisor. The strength is a
// percentage and applies to start times only.
struct Quantization {
  int grid;
  int strength;
  bool start_times;
  bool durations;
};

// Half-way goes up: on a grid of 120, 59 ticks give 0 and 60 give 120.
int64_t NearestMultiple(int64_t ticks, int grid) {
  return RoundedMulDiv(ticks, 1, grid) * grid;
}

// Events come in time order, so the engine is asked once for a measure and not for each of them.
class MeasureFinder {
 public:
  explicit MeasureFinder(HSEQ song) : song_(song) {}

  uint32_t StartAt(uint32_t time) {
    // The remembered measure runs from start_ up to but not including end_. Both begin at 0, an
    // empty span, so the first call has to ask the engine.
    if (time < start_ || time >= end_) {
      start_ = StartOfMeasureAt(song_, time);
      end_ = SEQTICKNEXTMEAS(song_, time);
    }
    return start_;
  }

 private:
  const HSEQ song_;
  uint32_t start_ = 0;
  uint32_t end_ = 0;
};

// The grid starts afresh in every measure.
int64_t QuantizedStart(MeasureFinder& measures, int64_t time, const Quantization& how) {
  // For a measure at 1920, an event at 2030 and a grid of 120, the nearest line is 2040. At 50
  // percent the event goes half of the 10 ticks, to 2035.
  const int64_t measure = measures.StartAt(time);
  const int64_t nearest = measure + NearestMultiple(time - measure, how.grid);
  return time +
         LongMulDiv(nearest - time, std::min(how.strength, kHundredPercent), kHundredPercent);
}

// A tick short, so that the note has ended when the next one starts.
int64_t QuantizedDuration(int duration, int grid) {
  // A note gets at least one grid step before the tick is taken off: on a grid of 120, 30 ticks
  // become 119 and 200 become 239.
  return std::max<int64_t>(NearestMultiple(duration, grid), grid) - 1;
}

void QuantizeEvents(Editor& editor, const EditRange& range, const Quantization& how) {
  if (!how.start_times && !how.durations) return;
  MeasureFinder measures(editor.shell.document.CurrentSequence());
  // Without the filter only notes are taken. With it this test lets other kinds through too, and
  // their start times can move.
  const auto takes = [&](const EventRecord& event) { return range.use_filter || event.IsNote(); };
  editor.Transform(range, UndoFlags::SelectedTracks, takes, [&](EventRecord& event) {
    if (how.start_times) event.SetTime(QuantizedStart(measures, event.Time(), how));
    if (how.durations && event.IsNote()) {
      event.SetDuration(QuantizedDuration(event.duration, how.grid));
    }
  });
}

// The resolution is chosen as a note value or typed as a number of ticks.
class QuantizeDialog : public ParamDialog {
 public:
  QuantizeDialog(Shell& shell, Fields& fields)
      : ParamDialog(shell, "QUANTIZE", "Quantize", fields.table),
        resolution_(fields.At(kResolutionCombo)) {
    // The combo holds a name or a number, so ReadResolution interprets its text and stores the
    // ticks itself.
    resolution_.type = TY_NONE;
    // A value of 0 means that none has been chosen. The default depends on the song's resolution:
    // with 480 ticks to a quarter, a sixteenth is 120.
    if (resolution_.value == 0) resolution_.value = TicksOf(kSixteenths);

    AddFilteredRangeControls(Body());
    AddResolutionCombo();
    Body().Edit("&Percent Strength:", kPercentControl);
    Form change = Body().Group("Change");
    change.Check("&Starting times", kStartTimesCheck);
    change.Check("&Durations", kDurationsCheck);

    // OK is of use only while at least one of the two boxes is ticked, so both share this handler.
    on_start = [this] { EnableOk(); };
    OnChange(kStartTimesCheck, on_start);
    OnChange(kDurationsCheck, on_start);
    on_ok = [this] { return ReadResolution(); };
  }

 private:
  // The division drops fractions: with 120 ticks to a quarter, a 64th is 7 ticks, not 7.5.
  int TicksOf(int divisor) const { return 4 * shell_.document.Ppq() / divisor; }

  void AddResolutionCombo() {
    QComboBox* combo = Body().Combo("&Resolution:", kResolutionCombo);
    combo->setEditable(true);
    combo->setCompleter(nullptr);  // It would turn "32" into "32nd".
    int chosen = -1;
    for (int index = 0; index < GetNoteValueCount(); ++index) {
      combo->addItem(LoadNoteValueName(index));
      if (TicksOf(GetNoteValueDivisor(index)) == resolution_.value) chosen = index;
    }
    combo->setCurrentIndex(chosen);
    // A resolution that matches no note value is shown as its number of ticks.
    if (chosen < 0) combo->setEditText(QString::number(resolution_.value));
  }

  bool ReadResolution() {
    const QString text = Control<QComboBox>(kResolutionCombo)->currentText();
    // Parsing goes into a separate descriptor, so text that fails leaves the stored resolution as
    // it was.
    FieldDescriptor ticks{.type = TY_INT, .min = 1, .max = INT16_MAX};
    // A note value takes precedence; only text that names none is read as a number.
    if (const int divisor = FindNoteValueDivisor(text)) {
      ticks.value = TicksOf(divisor);
    } else if (!ParseTypedValue(shell_, text, ticks)) {
      ShowValueError(ticks);
      FocusField(kResolutionCombo);
      return false;
    }
    resolution_.value = ticks.value;
    return true;
  }

  void EnableOk() {
    Control(kOkButton)->setEnabled(*ReadDialogField(kStartTimesCheck) ||
                                   *ReadDialogField(kDurationsCheck));
  }

  FieldDescriptor& resolution_;
};

bool Ask(Editor& editor, Fields& fields) {
  return QuantizeDialog(editor.shell, fields).RunParamDialog();
}

CommandResult Run(Editor& editor, const Fields& fields) {
  // The table has no default resolution, so a run without the dialog may bring 0. A grid of 1
  // avoids dividing by it and leaves start times in place.
  QuantizeEvents(editor, fields.Range(),
                 {.grid = std::max<int>(fields[kResolutionCombo], 1),
                  .strength = static_cast<int>(fields[kPercentControl]),
                  .start_times = fields[kStartTimesCheck] != 0,
                  .durations = fields[kDurationsCheck] != 0});
  return {};
}

}  // namespace

FieldCommand EditQuantize() {
  return {CommandId::EditQuantize, "EditQuantize",
          FilteredRangeFields({{kResolutionCombo, TY_UNSIGNED},
                               {kPercentControl, TY_INT, kHundredPercent, 1, kHundredPercent},
                               {kStartTimesCheck, TY_CHECK, true},
                               {kDurationsCheck, TY_CHECK, true}}),
          Ask, Run};
}

}  // namespace lumarok
