/*
 * Keeps a single undo step: a snapshot, the command's name and, for some pastes, a function that
 * pastes again. A command calls PrepareUndo before it changes anything, and PerformUndo later
 * swaps the snapshot with the song, so that the same step serves as undo and redo in turn.
 */
#include "app/edit/undo.h"

#include <new>
#include <utility>

#include "app/edit/editor.h"
#include "app/edit/snapshot.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kLongestName = 39;

}  // namespace

Undo::Undo(Editor& editor) : editor_(editor) {
  editor.shell.commands.Add({.id = CommandId::EditUndo,
                             .when = When::Stopped,
                             .run = [this] { PerformUndo(); },
                             .available = [this] { return IsUndoAvailable(); },
                             .text = [this] { return FormatUndoMenuText(); }});
  editor.shell.views.AddListener(*this);
}

Undo::~Undo() {
  editor_.shell.views.RemoveListener(*this);
}

// False means that the user cancelled and the caller must change nothing. True does not promise a
// step: the user may have chosen to go on without one.
bool Undo::PrepareUndo(UndoFlags flags, const QString& name, int track) {
  // The old step goes first, which frees its memory for the new snapshot.
  Discard();
  try {
    const WaitCursor wait;
    record_ = {std::make_unique<Snapshot>(editor_, flags, track), name.left(kLongestName)};
    return true;
  } catch (const std::bad_alloc&) {
    return AskToGoOnWithoutUndo();
  }
}

bool Undo::PrepareRepaste(UndoFlags flags, const QString& name, std::function<bool()> repaste) {
  if (!PrepareUndo(flags, name)) return false;
  // If the user went on without undo there is no snapshot, and PerformUndo returns before it
  // reaches this function.
  record_.repaste = std::move(repaste);
  return true;
}

void Undo::Discard() {
  record_ = {};
}

bool Undo::AskToGoOnWithoutUndo() {
  Discard();
  return AskOkCancel("Cannot 'Undo' this command later.  Proceed anyway?",
                     {.icon = BoxIcon::Exclamation, .help = HelpContext::NoUndo});
}

bool Undo::PerformUndo() {
  if (!IsUndoAvailable()) return false;
  const WaitCursor wait;
  record_.snapshot->Exchange();
  // The snapshot now holds the other state, so the menu text changes between Undo and Redo.
  record_.undone = !record_.undone;
  if (!record_.repaste) return true;
  // With the step gone the paste cannot be cancelled half-way.
  const UndoRecord cut = std::exchange(record_, {});
  return cut.repaste();
}

bool Undo::IsUndoAvailable() const {
  return record_.snapshot != nullptr;
}

QString Undo::FormatUndoMenuText() const {
  if (!IsUndoAvailable()) return "Undo\tCtrl+Z";
  return QString("%1 '%2'\tCtrl+Z").arg(record_.undone ? "Redo" : "Undo", record_.name);
}

// Whoever replaces the song, the step of one must never be performed on another.
void Undo::OnChange(const ViewNotify& change) {
  if (change.code == ChangeCode::NewDocument) Discard();
}

}  // namespace lumarok
