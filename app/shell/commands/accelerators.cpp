/*
 * Translates a key press into a command by searching one of three fixed tables, which the caller
 * names. FindAccelerator compares the key and its modifiers with each entry in turn and answers
 * the first match, or None. Several keys may lead to the same command, as Ctrl+O and Ctrl+F12 do.
 */
#include "app/shell/commands/accelerators.h"

#include <span>

#include <QKeyEvent>

namespace lumarok {
namespace {

using enum CommandId;
using namespace Qt;

struct Accelerator {
  QKeyCombination keys;
  CommandId command;
  bool character = false;  // Whether it takes Shift depends on the case or on the keyboard.
};

constexpr bool kCharacter = true;

constexpr Accelerator kDosViewAccelerators[] = {
    {Key_F6, DosTrackPane},
    {SHIFT | Key_F6, DosMeasurePane},
    {CTRL | Key_F6, DosEventList},
    {ALT | Key_F6, DosPianoRoll},
};

constexpr Accelerator kBasicAccelerators[] = {
    {CTRL | Key_O, FileOpen},
    {CTRL | Key_S, FileSave},
    {Key_Clear, UnselectAll},
    {CTRL | Key_Clear, SelectAll},
    {Key_F1, HelpForView},
    {Key_Help, HelpForView},
    {CTRL | Key_F1, RunRuxProgram},
    {ALT | Key_F1, EditUndo},
    {Key_F9, MarkFromNow},
    {CTRL | Key_F9, MarkFromStart},
    {Key_F10, MarkThruNow},
    {CTRL | Key_F10, MarkThruEnd},
    {Key_F12, FileSaveAs},
    {CTRL | Key_F12, FileOpen},
    {SHIFT | Key_F12, FileSave},
    {Key_F2, EditCopy},
    {CTRL | Key_F2, EditCut},
    {SHIFT | Key_F2, EditPaste},
    {CTRL | SHIFT | Key_F2, EditPasteToTrack},
    {SHIFT | Key_F3, StepRecord},
    {ALT | Key_F4, Exit},
    {Key_F5, GotoTime},
    {ALT | Key_F5, GotoSearchNext},
    {Key_F7, GotoFrom},
    {Key_F8, GotoThru},
};

// Entries marked kCharacter ignore Shift: R works in either case, and the slash is found on
// keyboards where it is typed as Shift+7. Ctrl+V and Ctrl+Shift+V lack the mark and so stay apart.
constexpr Accelerator kNonTextAccelerators[] = {
    {Key_Slash, TrackSolo, kCharacter},
    {Key_Backslash, TrackUnsolo, kCharacter},
    {Key_R, Record, kCharacter},
    {Key_W, Rewind, kCharacter},
    {CTRL | Key_C, EditCopy},
    {CTRL | Key_X, EditCut},
    {CTRL | Key_V, EditPaste},
    {CTRL | Key_Z, EditUndo},
    {CTRL | SHIFT | Key_V, EditPasteToTrack},
    {CTRL | SHIFT | Key_Insert, EditPasteToTrack},
    {ALT | Key_Backspace, EditUndo},
    {SHIFT | Key_Delete, EditCut},
    {CTRL | Key_Insert, EditCopy},
    {SHIFT | Key_Insert, EditPaste},
    {CTRL | Key_End, GotoEnd},
    {CTRL | Key_Home, GotoBeginning},
    {CTRL | Key_PageDown, GotoNextMeasure},
    {CTRL | Key_PageUp, GotoPreviousMeasure},
    {Key_Space, Play},
    {CTRL | Key_Space, RejectLoopTake},
};

std::span<const Accelerator> EntriesOf(AcceleratorTable table) {
  switch (table) {
    case AcceleratorTable::DosView:
      return kDosViewAccelerators;
    case AcceleratorTable::Basic:
      return kBasicAccelerators;
    case AcceleratorTable::NonText:
      return kNonTextAccelerators;
  }
  // Reached only by a value outside the enumeration; the empty span then matches nothing.
  return {};
}

}  // namespace

CommandId FindAccelerator(AcceleratorTable table, const QKeyEvent& key) {
  for (const Accelerator& accelerator : EntriesOf(table)) {
    // The keypad flag has to go, or Ctrl+Home on the number pad would not equal CTRL | Key_Home.
    // Ctrl, Alt and Meta stay.
    KeyboardModifiers held = key.modifiers() & ~(KeypadModifier | GroupSwitchModifier);
    if (accelerator.character) held &= ~ShiftModifier;
    // The modifiers must match exactly: Ctrl+R is not Record, because Ctrl is still held in the
    // comparison.
    if (QKeyCombination(held, Key(key.key())) == accelerator.keys) return accelerator.command;
  }
  return None;
}

}  // namespace lumarok
