/*
 * Turns a key pressed on the cursor's cell into a change of the event in its track's stream. Most
 * cells are edited on a copy of the event, which EventListEditCell then writes back at the same
 * position; changes of track, time or kind move or replace the event in the stream themselves.
 * Rows and stream positions shift with such changes, so the row is looked up again before the
 * cursor is set. Announce comes last and tells the views which track has changed.
 */
#include "app/views/event_list/event_editor.h"

#include <algorithm>

#include "app/edit/filter/event_filter.h"
#include "app/shell/dialogs/inline_editor.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/program_events.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/fonts.h"
#include "app/shell/text/music_text.h"
#include "app/shell/view/view_manager.h"
#include "app/views/event_list/event_cells.h"
#include "app/views/event_list/event_dialogs.h"

namespace lumarok {
namespace {

constexpr int kTextSize = 128;
constexpr uint8_t kNewNoteVelocity = 100;
constexpr uint8_t kMiddleValue = 64;

FieldDescriptor DataByteField() {
  return {.type = TY_INT, .max = kMaxDataByte};
}

// Adding `count` keeps the remainder from going negative: with 6 entries, a step of -1 from 0
// gives 5 % 6 = 5, and a step of 1 from 5 gives 12 % 6 = 0.
int StepAround(int index, int direction, int count) {
  return (index + direction + count) % count;
}

// The constant false lets callers beep and give up in one expression.
bool Refuse() {
  MessageBeep();
  return false;
}

}  // namespace

// ---- The event under the cursor

HSTREAM EventEditor::StreamOf(int track) const {
  return shell_.document.StreamOf(track);
}

std::optional<ListedEvent> EventEditor::EventToEdit() {
  state_.Recount();  // News of a change may still be on its way.
  const std::optional<ListedEvent> listed = state_.EventInRow(state_.cursor_row);
  // The cursor may stand on the row after the last event, which holds nothing, so that earns just
  // a beep. Another row without an event is reported as an internal error.
  if (state_.cursor_row == state_.events.Total()) {
    MessageBeep();
  } else if (!listed) {
    UnexpectedSituation("Bad vsGetEvt()", "ev");
  }
  return listed;
}

uint32_t EventEditor::FindRow(int track, uint32_t position) {
  // Rows run across the merged tracks, so they are counted anew before the position is turned into
  // a row.
  state_.events.MergeCursorRecount();
  return state_.events.SeekEvent(track, position);
}

// The list itself hears of it too, and repaints.
void EventEditor::Announce(int track) {
  shell_.views.BroadcastViewNotify({ChangeCode::Events, track});
}

// ---- Values

bool EventEditor::EventListEditValue(CellKey key, FieldDescriptor& field, EditBox box) {
  // Enter, which also stands for a typed character, opens an edit box over the cell; the other
  // keys step the value. True means that `field` holds a value to store. After false the caller
  // must not use it, since a time beyond kMaxTime is refused when it is already in the field.
  bool accepted = false;
  if (key.IsEnter()) {
    // The cell has to be on screen before its rectangle is taken. A first column of 5 with the
    // cursor in column 2 goes back to 2.
    table_.MoveCursor([](EventListState& state) {
      if (!state.CursorInView()) state.CentreCursor();
      state.first_column = std::min(state.first_column, state.cursor_column);
    });
    QRect cell = table_.CursorRect().adjusted(1, 1, 0, 0);
    // Wide content gets the room up to the table's edge, but the box is not made narrower than its
    // cell.
    if (box == EditBox::ToRightEdge) cell.setRight(std::max(cell.right(), table_.rect().right()));
    table_.SetCursorVisible(false);
    accepted = InlineEditValue(
        shell_, table_, field,
        {.cell = cell, .font = shell_.fonts.ui_bold, .first_character = key.first_character});
    table_.SetCursorVisible(true);
  } else {
    accepted = StepTypedValue(shell_, key.key, field) || Refuse();
  }
  if (accepted && IsTimeType(field.type) && field.value > kMaxTime) return Refuse();
  if (accepted) shell_.document.CountChange();
  return accepted;
}

// Carries a number of any width through the field's own value type. `value` stays untouched on
// refusal, and the field's limits must fit into Number because the result is cast back.
template <typename Number>
bool EventEditor::EditNumber(CellKey key, Number& value, FieldDescriptor field, EditBox box) {
  field.value = value;
  if (!EventListEditValue(key, field, box)) return false;
  value = static_cast<Number>(field.value);
  return true;
}

// ---- Cells

void EventEditor::EventListEditCell(CellKey key) {
  std::optional<ListedEvent> listed = EventToEdit();
  if (!listed) return;
  const int column = state_.cursor_column;
  if (column == kTrackColumn) return EditTrack(key, *listed);
  if (column == kSmpteColumn) return EditTime(key, *listed, TY_SMPTE);
  if (column == kMbtColumn) return EditTime(key, *listed, TY_MBT);
  // Stepping runs through the channel kinds alone, so other events get the dialog whichever key
  // was pressed.
  if (column == kKindColumn && (key.IsEnter() || !listed->event.IsChannelEvent())) {
    return EditKind(*listed);
  }
  if (!EditInPlace(key, *listed)) return;
  // None of the edits in place alters the time, so the event can go back to its old position
  // without upsetting the order.
  PutEventAt(StreamOf(listed->track), listed->position, listed->event);
  Announce(listed->track);
}

void EventEditor::EditTrack(CellKey key, const ListedEvent& listed) {
  const std::vector<int>& tracks = state_.events.Tracks();
  if (tracks.size() == 1) {
    return ErrorBox("Only one track is selected for Event list view",
                    HelpFor(CommandId::ViewEventList));
  }
  // Typed characters arrive as Enter too, so this leaves the stepping keys.
  if (key.IsEnter()) return MessageBeep();
  // Steps through the listed tracks and not through the song's: with 2, 5 and 9 listed, + on track
  // 9 leads to 2.
  const int slot = std::ranges::find(tracks, listed.track) - tracks.begin();
  const int target = tracks[StepAround(slot, key.Direction(), tracks.size())];
  const uint32_t position = SEQEVTATTIMEGE(StreamOf(target), listed.event.Time());
  // The copy goes in before the original is deleted, so a failed insertion leaves the event where
  // it was.
  if (!InsertCopy(listed, target, position)) return;
  DeleteEventAt(StreamOf(listed.track), listed.position);
  state_.CarryCursorTo(FindRow(target, position));
  Announce(listed.track);
  Announce(target);
}

void EventEditor::EditTime(CellKey key, const ListedEvent& listed, FieldType type) {
  uint32_t time = listed.event.Time();
  if (!EditNumber(key, time, {.type = type}) || time == listed.event.Time()) return;
  SEQSETNOW(shell_.document.CurrentSequence(), time);
  const HSTREAM stream = StreamOf(listed.track);
  // SEQMOVEEVT works on the event at which the stream stands, hence the seek. Its result is the
  // new position, and the move is done before FindRow counts the rows.
  SEQSEEK(stream, SeekOrigin::Start, listed.position);
  state_.ChaseCursorTo(FindRow(listed.track, SEQMOVEEVT(stream, time)));
  Announce(listed.track);
}

void EventEditor::EditKind(const ListedEvent& listed) {
  const EventRecord& old = listed.event;
  const ListedKind old_kind = ListedKindOf(shell_, old);
  if (old_kind == ListedKind::Unknown) return;
  const std::optional<ListedKind> kind = ChooseEventKind(shell_, &view_, old_kind);
  if (!kind) return;

  EventRecord event = old;
  event.status = StatusOf(shell_, *kind, old.IsChannelEvent() ? old.Channel() : 0);
  // A payload means something else in each kind, so a new kind outside the channel events starts
  // with none. From one channel kind to another the data bytes stay, and an event that had no such
  // bytes is made afresh with middle values.
  if (!event.IsChannelEvent()) {
    event.SetPayload(0);
  } else if (!old.IsChannelEvent()) {
    event =
        EventRecord::Make(old.Time(), event.status, kMiddleC, kMiddleValue, shell_.document.Ppq());
  }
  // The answer is not needed here, because the event is inserted even if the user gave it no wave.
  if (*kind == ListedKind::Wave) EditWaveEvent(shell_, &view_, event);

  // That dialog also ends when the list goes with its track.
  if (view_.IsClosed() || !Insert({listed.track, listed.position, event})) return;
  // The replacement took the old event's position and pushed it one further: an event at 7 is now
  // at 8.
  DeleteEventAt(StreamOf(listed.track), listed.position + 1);
  Announce(listed.track);
}

bool EventEditor::EditInPlace(CellKey key, ListedEvent& listed) {
  EventRecord& event = listed.event;
  const ListedKind kind = ListedKindOf(shell_, event);
  switch (state_.cursor_column) {
    case kChannelColumn: {
      if (!event.IsChannelEvent()) return Refuse();
      // Channels are stored from 0 and shown from 1.
      int channel = event.Channel() + 1;
      if (!EditNumber(key, channel, {.type = TY_INT, .min = 1, .max = kMidiChannels})) return false;
      event.SetChannel(channel - 1);
      return true;
    }
    case kKindColumn: {
      // EventListEditCell lets just channel events come here, so `kind` is below
      // kChannelKindCount. A + on Wheel, 5, leads to Note, 0.
      const int next = StepAround(static_cast<int>(kind), key.Direction(), kChannelKindCount);
      event.status = StatusOf(shell_, static_cast<ListedKind>(next), event.Channel());
      return true;
    }
    case kValueColumn:
      return EditFirstValue(key, listed);
    case kData2Column:
      return HasData2(kind) ? EditNumber(key, event.data2, DataByteField()) : Refuse();
    case kDurationColumn:
      if (!event.IsNote()) return Refuse();
      return EditNumber(key, event.duration, {.type = TY_DURATION, .max = kMaxDuration});
    default:
      UnexpectedSituation("Unknown P_", "ev");
      return false;
  }
}

bool EventEditor::EditFirstValue(CellKey key, ListedEvent& listed) {
  EventRecord& event = listed.event;
  switch (ListedKindOf(shell_, event)) {
    case ListedKind::Note:
    case ListedKind::KeyAftertouch:
      // For a pitch, `min` carries the key signature that spells the note's name.
      return EditNumber(key, event.data1, {.type = TY_PITCH, .min = SpellingKeyOf(shell_, listed)});
    case ListedKind::Controller:
    case ListedKind::ChannelAftertouch:
      return EditNumber(key, event.data1, DataByteField());
    case ListedKind::Patch:
      return EditPatch(key, listed);
    case ListedKind::Wheel: {
      // The stored value counts from the bottom of the range, the shown one from the centre.
      // Writing it back after a refusal changes nothing, as `value` is then still the old one.
      int value = GetProperty(event, kWheelValue) - kWheelCentre;
      const bool edited = EditNumber(
          key, value, {.type = TY_INT100, .min = -kWheelCentre, .max = kWheelCentre - 1});
      SetProperty(event, kWheelValue, value + kWheelCentre);
      return edited;
    }
    case ListedKind::Sysx:
      return EditNumber(key, event.data1, {.type = TY_UNSIGNED, .max = kMaxSysxBanks - 1});
    case ListedKind::Text:
    case ListedKind::MciCommand:
      return EditText(key, event);
    case ListedKind::Wave:
      return EditWaveEvent(shell_, &view_, event);
    case ListedKind::Unknown:
      break;  // Its bytes are the id of another program's data.
  }
  return Refuse();
}

bool EventEditor::EditPatch(CellKey key, ListedEvent& listed) {
  uint8_t& patch = listed.event.data1;
  // A plain Enter opens the list of patch names; a typed character or a stepping key edits the
  // number in the cell.
  if (!key.IsEnter() || !key.first_character.isNull()) {
    return EditNumber(key, patch, DataByteField(), EditBox::ToRightEdge);
  }
  const std::optional<int> chosen =
      ChoosePatchChange(shell_, &view_, DestinationOf(shell_, listed), patch);
  patch = chosen.value_or(patch);
  return chosen.has_value();
}

bool EventEditor::EditText(CellKey key, EventRecord& event) {
  FieldDescriptor field = {.type = TY_STRING, .max = kTextSize};
  field.text = shell_.program_events.DataOf(event).substr(0, kTextSize - 1);
  if (!EventListEditValue(key, field, EditBox::ToRightEdge)) return false;
  shell_.program_events.SetData(event, field.text);
  return true;
}

// ---- Rows

bool EventEditor::Insert(const ListedEvent& listed) {
  if (InsertEventAt(StreamOf(listed.track), listed.position, listed.event)) return true;
  // The stream has not taken the event, so whatever data it owns is released here. Callers must
  // not use that data after a false.
  EventRecord orphan = listed.event;
  SEQCALLEVENTPROC(KindMessage::Release, &orphan, 0);
  ErrorBoxId(StringId::OutOfMemory);
  return false;
}

bool EventEditor::InsertCopy(const ListedEvent& source, int track, uint32_t position) {
  EventRecord copy;
  // SEQGETEVTCOPY reads at the stream's current place, so the seek has to come first. From then on
  // Insert answers for the copy, also when it fails.
  SEQSEEK(StreamOf(source.track), SeekOrigin::Start, source.position);
  if (SEQGETEVTCOPY(StreamOf(source.track), &copy)) return Insert({track, position, copy});
  ErrorBoxId(StringId::OutOfMemory);
  return false;
}

void EventEditor::EventListInsertEvent() {
  state_.Recount();
  const std::optional<ListedEvent> near = state_.EventNearCursor();
  const int track = near ? near->track : state_.events.Tracks().front();
  uint32_t position = 0;
  // On an event's row, that event is duplicated at its own position. On the end row, or in an
  // empty list, a new note at Now is inserted, and a nearby event merely decides the track.
  if (near && state_.cursor_row < state_.events.Total()) {
    position = near->position;
    if (!InsertCopy(*near, track, position)) return;
  } else {
    const Document& document = shell_.document;
    const EventRecord note = EventRecord::Make(document.Now(), StatusByte(EventKind::Note),
                                               kMiddleC, kNewNoteVelocity, document.Ppq());
    position = SEQEVTATTIMEGT(StreamOf(track), note.Time());
    if (!Insert({track, position, note})) return;
  }
  state_.cursor_row = FindRow(track, position);
  Announce(track);
}

void EventEditor::EventListDeleteEvent() {
  const std::optional<ListedEvent> listed = EventToEdit();
  if (!listed) return;
  // The cursor's row is not moved here, so what followed the deleted event comes up under it.
  DeleteEventAt(StreamOf(listed->track), listed->position);
  Announce(listed->track);
}

}  // namespace lumarok
