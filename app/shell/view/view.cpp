/*
 * Sets up a view from its kind and takes it through its end. CloseView runs End and then hands the
 * view to the view manager, which deletes it later; when all views go, the view manager calls End
 * itself. End marks the view as closed before anything else, so code that runs while its dialogs
 * and editors end cannot close it a second time.
 */
#include "app/shell/view/view.h"

#include <ranges>

#include <QDialog>

#include "app/shell/commands/menus.h"
#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/inline_editor.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/placement.h"
#include "app/shell/view/view_manager.h"
#include "app/shell/view/view_window.h"

namespace lumarok {
namespace {

constexpr size_t kMaxNameInCaption = 40;

ShowState ShowStateOf(const QWidget& window, bool active) {
  // Asked first, because Qt lets a minimised window keep its maximised state, so both can be true.
  // The inactive variants let a later start tell which view was active; Maximized has none.
  if (window.isMinimized()) return active ? ShowState::Minimized : ShowState::MinimizedInactive;
  if (window.isMaximized()) return ShowState::Maximized;
  return active ? ShowState::Normal : ShowState::NormalInactive;
}

}  // namespace

View::View(Shell& shell, const ViewKind& kind) : shell_(shell), kind_(kind) {
  setObjectName(kind.class_name);
  setWindowTitle(MenuCommandText(kind.command));
  setWindowIcon(LoadIcon(kind.icon));
  setFocusPolicy(Qt::StrongFocus);
}

// Such kinds are opened for a track that is to be seen, so never minimised.
void View::SavePlacement() {
  const ViewWindow* window = ViewWindow::Of(this);
  if (window && window->isMinimized() && kind_.AllowsSeveral()) return;
  SaveViewPlacement();
}

void View::SaveViewPlacement() {
  const ViewWindow* window = ViewWindow::Of(this);
  if (!window) return;
  const ShowState state = ShowStateOf(*window, shell_.views.ActiveView() == this);
  SaveWindowPlacement(shell_.settings, kind_.placement_key, {state, window->NormalGeometry()});
}

void View::CloseView() {
  if (closed_) return;
  // Comes before Remove, which makes another view active: the placement must still record this one
  // as the active view.
  End(/*save_placement=*/true);
  shell_.views.Remove(*this);
}

void View::End(bool save_placement) {
  closed_ = true;
  CancelInlineEdit(*this);
  CancelMode();
  EndOwnedWindows();
  if (save_placement) SavePlacement();
  OnClosed();
}

void View::EndOwnedWindows() {
  // Ending one window may delete others, whose QPointer then becomes null and is passed over
  // below.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->isWindow() && child->isVisible()) windows.emplace_back(child);
  }
  // findChildren lists a parent before its children, so going backwards ends a dialog's own
  // dialogs before the dialog itself.
  for (const QPointer<QWidget>& window : windows | std::views::reverse) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      dialog->reject();
    } else if (window) {
      window->close();
    }
  }
}

void View::SetViewCaption(const QString& base, int track) {
  if (track == kAllTracks) return setWindowTitle(base + " - multiple tracks");
  // Track numbers start at 0, so track 2 is shown as "Track 3". A track without a name gets no
  // colon.
  QString caption = base + " - Track " + QString::number(track + 1);
  const std::string name = StreamName(shell_.document.StreamOf(track));
  if (!name.empty()) caption += ": " + FromSongText(name.substr(0, kMaxNameInCaption));
  setWindowTitle(caption);
}

void View::Broadcast(const ViewNotify& change) {
  // Passes itself as the sender, whom ChangeBroadcast leaves out.
  shell_.views.BroadcastViewNotify(change, this);
}

}  // namespace lumarok
