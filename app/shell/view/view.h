#pragma once

#include <optional>
#include <string_view>

#include <QWidget>

#include "app/shell/commands/command_id.h"
#include "app/shell/help/help_context.h"
#include "app/shell/shell.h"
#include "app/shell/view/view_notify.h"

namespace lumarok {

// What is the same for all views of one class.
struct ViewKind {
  CommandId command;  // Opens it, and is its help context.
  const char* class_name;
  const char* placement_key;  // The class name, for a kind that can be open several times.
  const char* icon;

  bool AllowsSeveral() const { return std::string_view(class_name) == placement_key; }
};

// A window on the song. It keeps only what its display needs and reads the song again when told of
// a change. The window's title is its command's menu text or its own setWindowTitle, its default
// size its sizeHint. It is the owner of its dialogs and pop-ups, so that they end with it.
class View : public QWidget, public ChangeListener {
 public:
  View(Shell& shell, const ViewKind& kind);

  const ViewKind& Kind() const { return kind_; }

  // Nothing when the view has shown help by itself.
  virtual std::optional<HelpContext> ViewHelpQuery() { return HelpFor(kind_.command); }
  // At exit, before the song is saved and when the view closes. Overrides add their own settings or
  // song data.
  virtual void SavePlacement();
  // False keeps the program from ending.
  virtual bool QueryEndSession() { return true; }
  // Ends a drag: a command, a dialog or the view's end is about to come.
  virtual void CancelMode() {}
  virtual void OnActivated(bool /*active*/) {}

  // While true, keys that edit text are not accelerators.
  virtual bool TakesText() const { return false; }
  // For a command that the active view takes for itself (the script editor's Copy): whether it can
  // be done now. The view then gets RunOwnCommand in place of the table's handler.
  virtual std::optional<bool> EditQuery(CommandId) const { return std::nullopt; }
  virtual void RunOwnCommand(CommandId) {}

  virtual bool CanPrint() const { return false; }
  enum class PrintMode { Print, Preview };
  virtual void ViewPrint(PrintMode) {}

  // Ends the view's dialogs, editors and pop-ups, and closes it. It hears of no further change, and
  // is deleted once none of its own code can still be running.
  void CloseView();
  bool IsClosed() const { return closed_; }
  // What the window's close button does.
  virtual void OnCloseRequested() { CloseView(); }

 protected:
  // The place for what must not wait for the destructor, which may run much later.
  virtual void OnClosed() {}

  void SaveViewPlacement();

  // "Piano Roll - Track 3: Bass", or " - multiple tracks" for kAllTracks.
  void SetViewCaption(const QString& base, int track);
  // Tells everybody else.
  void Broadcast(const ViewNotify& change);

  Shell& shell_;

 private:
  friend class ViewManager;

  void End(bool save_placement);
  void EndOwnedWindows();

  const ViewKind kind_;
  bool closed_ = false;
};

}  // namespace lumarok
