/*
 * Replaces one controller, or the pitch wheel, over a time range with a ramp between two values.
 * Run makes a model event from the fields, Ramp builds the list of events once, and the same list
 * goes into each track being edited. In each track the old events of that control are deleted
 * before the new ones are inserted. Undo is prepared before any track is touched, and the change
 * of events is announced once at the end, even when memory ran out.
 */
#include <algorithm>
#include <vector>

#include <QComboBox>

#include "app/edit/tally.h"
#include "app/edit/transforms/transforms.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/text/music_text.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// The choices are the wheel and then the controllers, as far as the channel mode messages.
constexpr int kWheelChoice = 0;
// Choice n stands for controller n - 1, so the last one offered is the controller just below
// kResetControllers.
constexpr int kLastChoice = kResetControllers;

struct Limits {
  int min;
  int max;
};

// Wheel values are given relative to the centre. With MIDI's 14 bits and a centre of 8192 that is
// -8192 to 8191, and Ramp adds the centre again before storing.
Limits ValueLimits(int64_t choice) {
  return choice == kWheelChoice ? Limits{-kWheelCentre, kMaxWheel - kWheelCentre}
                                : Limits{0, kMaxDataByte};
}

bool IsSameControl(const EventRecord& a, const EventRecord& b) {
  // The status byte includes the channel, so other channels do not match. For a controller data1
  // is its number, but for the wheel it is part of the value and must not be compared.
  return a.status == b.status && (a.Kind() == EventKind::Wheel || a.data1 == b.data1);
}

// One event like `model` for each value, but no more than one to a tick.
std::vector<EventRecord> Ramp(const EditRange& range, EventRecord model, int begin, int end) {
  std::vector<EventRecord> ramp;
  const auto add = [&](int64_t time, int value) {
    if (!ramp.empty() && ramp.back().Time() == time) return;
    const bool wheel = model.Kind() == EventKind::Wheel;
    SetProperty(model, wheel ? kWheelValue : kControllerValue,
                wheel ? value + kWheelCentre : value);
    model.SetTime(time);
    ramp.push_back(model);
  };
  const int64_t span = int64_t{range.thru} - range.from;
  if (span != 0) {
    // The end value is left to the last add. For values 0 to 4 over ticks 100 to 140, the loop
    // puts 0 at 100, 1 at 110, 2 at 120 and 3 at 130, and 4 follows at 140. A falling ramp works
    // too, as both differences are then negative. Equal values skip the loop and with it a
    // division by zero.
    for (int value = begin; value != end; value += end > begin ? 1 : -1) {
      add(range.from + LongMulDiv(span, value - begin, end - begin), value);
    }
  }
  // With an empty span or equal values this adds the one event, at the start of the range. The
  // ramp thus has at least one event, which FillTrack relies on when it reads ramp[0].
  add(ramp.empty() ? range.from : range.thru, end);
  return ramp;
}

// False when memory runs out; no part of the ramp is then left.
bool FillTrack(Shell& shell, HSTREAM stream, const EditRange& range,
               const std::vector<EventRecord>& ramp, Tally& tally) {
  // The first event can stand for all, because the events of a ramp differ only in time and value.
  const auto is_replaced = [&](const EventRecord& event) { return IsSameControl(event, ramp[0]); };
  shell.status.MsgLine("Deleting existing controllers of same type...");
  // Counted before the deletion, and with the events that stay, because the total in FillTracks
  // includes all events of the range.
  const uint32_t visited = EventsBetween(stream, range.from, range.thru).Size();
  DeleteEvents(stream, range.from, range.thru, is_replaced);
  tally.Add(visited);

  shell.status.MsgLine("Inserting new controllers...");
  const bool inserted = std::ranges::all_of(ramp, [&](const EventRecord& event) {
    tally.AddEvent();
    return InsertEventAt(stream, SEQEVTATTIMEGE(stream, event.Time()), event);
  });
  // The test that cleared the range also finds the events inserted so far. Those they replaced do
  // not come back with it.
  if (!inserted) DeleteEvents(stream, range.from, range.thru, is_replaced);
  return inserted;
}

bool FillTracks(Shell& shell, const EditRange& range, const std::vector<EventRecord>& ramp) {
  Document& document = shell.document;
  for (int track = 0; track < kTrackCount; ++track) {
    // TracksToEdit gives only tracks that have a stream, so blank ones that are current or
    // selected get theirs first. A track for which this fails is passed over.
    if (!document.IsCurrentOrSelected(track) || document.StreamOf(track)) continue;
    if (!document.EnsureStream(track)) continue;
    shell.views.BroadcastViewNotify({ChangeCode::TrackParams, track});
  }
  const WaitCursor wait;
  // The total is one unit for each insertion and one for each event already in the range. Two
  // tracks, a ramp of 100 events and 50 old events make 2 * 100 + 50 = 250.
  Tally tally(
      shell, MenuCommandText(range.command),
      CountSelection(document) * ramp.size() + CountSelection(document, range.from, range.thru));
  // Stops at the first track that fails. Tracks finished before it keep their new events.
  return std::ranges::all_of(document.TracksToEdit(), [&](int track) {
    return FillTrack(shell, document.StreamOf(track), range, ramp, tally);
  });
}

void FillControllers(Editor& editor, const EditRange& range, const std::vector<EventRecord>& ramp) {
  // A true result ends the command here, before anything has changed.
  if (!editor.undo.PrepareUndo(UndoFlags::SelectedTracks, MenuCommandText(range.command))) return;
  const bool complete = FillTracks(editor.shell, range, ramp);
  editor.shell.status.MsgLine();
  editor.shell.views.BroadcastViewNotify({ChangeCode::Events});
  if (!complete) ErrorBoxId(StringId::OutOfMemory);
}

// That of a single track which forces one.
int ProposedChannel(const Document& document) {
  const int channel = StreamParams(document.StreamOf(document.current_track)).channel;
  // Several tracks have no single channel to propose, so the first one is taken.
  return CountSelection(document) == 1 && channel < kMidiChannels ? channel : 0;
}

bool Ask(Editor& editor, Fields& fields) {
  // The combo is handled by hand in this function: its index is set from the field, and on_start
  // copies it back.
  fields.At(kWhatCombo).type = TY_NONE;
  fields.At(kFillChannelField).value = ProposedChannel(editor.shell.document) + 1;
  QStringList choices = {"Pitch Wheel"};
  for (int controller = 0; controller < kLastChoice; ++controller) {
    choices << ControllerName(controller);
  }

  ParamDialog dialog(editor.shell, "CONTFILL", "Controller Fill", fields.table);
  AddRangeControls(dialog.Body());
  QComboBox* what = dialog.Body().Combo("&What:", kWhatCombo, choices);
  dialog.Body().Edit("MIDI &Channel:", kFillChannelField);
  dialog.Body().Edit("&Begin:", kBeginField);
  dialog.Body().Edit("&End:", kEndField);

  what->setCurrentIndex(fields[kWhatCombo]);
  // Runs at the start and again whenever the combo changes, so that Begin and End are held to the
  // limits of the present choice. Going from the wheel to a controller raises the lower limit to
  // 0.
  dialog.on_start = [&] {
    fields.At(kWhatCombo).value = what->currentIndex();
    const Limits limits = ValueLimits(what->currentIndex());
    for (const int control : {kBeginField, kEndField}) {
      fields.At(control).min = limits.min;
      fields.At(control).max = limits.max;
    }
  };
  dialog.OnChange(kWhatCombo, dialog.on_start);
  return dialog.RunParamDialog();
}

void Check(const Fields& fields, ScriptArguments& arguments) {
  fields.Require(arguments, kWhatCombo, kWheelChoice, kLastChoice);
  fields.Require(arguments, kFillChannelField, 1, kMidiChannels);
  // The choice has to be checked before this, since the limits of Begin and End follow from it.
  const Limits limits = ValueLimits(fields[kWhatCombo]);
  fields.Require(arguments, kBeginField, limits.min, limits.max);
  fields.Require(arguments, kEndField, limits.min, limits.max);
}

CommandResult Run(Editor& editor, const Fields& fields) {
  const int channel = fields[kFillChannelField] - 1;
  // The time of 0 is only a start, as Ramp sets time and value for each event. Choice 8 gives
  // controller 7, and channel 1 in the field is 0 in the status byte.
  const EventRecord model = fields[kWhatCombo] == kWheelChoice
                                ? EventRecord::Make(0, StatusByte(EventKind::Wheel, channel))
                                : EventRecord::Make(0, StatusByte(EventKind::Controller, channel),
                                                    fields[kWhatCombo] - 1);
  const EditRange range = fields.Range();
  FillControllers(editor, range, Ramp(range, model, fields[kBeginField], fields[kEndField]));
  return {};
}

}  // namespace

FieldCommand EditControlFill() {
  // Begin and End get no limits here because these depend on the choice. Ask and Check supply
  // them.
  return {CommandId::EditControlFill,
          "EditControlFill",
          RangeFields({{kWhatCombo, TY_INT, kWheelChoice},
                       {kFillChannelField, TY_INT, 1, 1, kMidiChannels},
                       {kBeginField, TY_INT},
                       {kEndField, TY_INT}}),
          Ask,
          Run,
          Check};
}

}  // namespace lumarok
