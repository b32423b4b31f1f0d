#pragma once

#include <QChar>

#include "app/shell/dialogs/typed_value.h"
#include "app/shell/view/view.h"
#include "app/views/event_list/event_table.h"

namespace lumarok {

// How the user has asked to change a cell.
struct CellKey {
  static constexpr char kEnter = '\r';

  char key = kEnter;  // Or one of + - [ ], which step the value.
  QChar first_character;

  bool IsEnter() const { return key == kEnter; }
  int Direction() const { return key == '+' || key == ']' ? 1 : -1; }
};

// Changes the event under a list's cursor, straight in its track and without undo.
class EventEditor {
 public:
  EventEditor(Shell& shell, View& view, EventListState& state, EventTable& table)
      : shell_(shell), view_(view), state_(state), table_(table) {}

  void EventListEditCell(CellKey key);
  void EventListInsertEvent();
  void EventListDeleteEvent();

 private:
  enum class EditBox { Cell, ToRightEdge };

  // Beeps on the end row.
  std::optional<ListedEvent> EventToEdit();
  bool EventListEditValue(CellKey key, FieldDescriptor& field, EditBox box = EditBox::Cell);
  template <typename Number>
  bool EditNumber(CellKey key, Number& value, FieldDescriptor field, EditBox box = EditBox::Cell);

  // These three put the event in its place themselves.
  void EditTrack(CellKey key, const ListedEvent& listed);
  void EditTime(CellKey key, const ListedEvent& listed, FieldType type);
  void EditKind(const ListedEvent& listed);

  // These change `listed` and answer whether it is to be written back.
  bool EditInPlace(CellKey key, ListedEvent& listed);
  bool EditFirstValue(CellKey key, ListedEvent& listed);
  bool EditPatch(CellKey key, ListedEvent& listed);
  bool EditText(CellKey key, EventRecord& event);

  // With data of its own. Each has told the user when it fails.
  bool InsertCopy(const ListedEvent& source, int track, uint32_t position);
  bool Insert(const ListedEvent& listed);
  // The row of an event after the tracks have changed.
  uint32_t FindRow(int track, uint32_t position);
  void Announce(int track);
  HSTREAM StreamOf(int track) const;

  Shell& shell_;
  View& view_;
  EventListState& state_;
  EventTable& table_;
};

}  // namespace lumarok
