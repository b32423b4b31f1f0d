/*
 * Keeps the list of open views and the active one, and leads opening, activating, closing and
 * restoring through them. A new view gets its window and placement, then joins the list and is
 * brought to the front. A closed view leaves the list at once, but its window waits in closed_
 * until the outermost event loop is about to sleep. SaveOpenViews must run before DestroyViews,
 * which empties the list that it reads.
 */
#include "app/shell/view/view_manager.h"

#include <algorithm>
#include <utility>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMdiArea>
#include <QThread>

#include "app/shell/controls/post_call.h"
#include "app/shell/dialogs/inline_editor.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/arrangement.h"
#include "app/shell/view/change_broadcast.h"
#include "app/shell/view/pointer_rules.h"
#include "app/shell/view/view_commands.h"
#include "app/shell/view/view_window.h"

namespace lumarok {
namespace {

// Ties a kind of view to its key in the section of open views, where a value other than 0 has it
// opened again.
struct RememberedView {
  CommandId command;
  const char* key;
};

// In the order in which they are opened again.
constexpr RememberedView kRememberedViews[] = {
    {CommandId::ViewTempo, "Tempo"},       {CommandId::ViewMeter, "Meter"},
    {CommandId::ViewMarkers, "Marker"},    {CommandId::ViewBigTime, "BigTime"},
    {CommandId::ViewFaders, "Faders"},     {CommandId::ViewSysx, "Sysx"},
    {CommandId::ViewPlayList, "PlayList"}, {CommandId::ViewRux, "Rux"},
};

// For a view that states no size, as a part of the MDI client.
constexpr qreal kDefaultShare = 0.7;

void Show(QWidget& window, ShowState state) {
  if (state == ShowState::Maximized) return window.showMaximized();
  if (IsMinimized(state)) return window.showMinimized();
  // Also the way for numbers from the settings file that name no state.
  window.showNormal();
}

}  // namespace

ViewManager::ViewManager(Shell& shell)
    : shell_(shell),
      mdi_client_(new QMdiArea),
      broadcast_(std::make_unique<ChangeBroadcast>(shell)),
      pointer_rules_(std::make_unique<PointerRules>(shell)) {
  mdi_client_->setObjectName("QEZ_MDICLIENT");
  // Qt also names no window while the frame is not the active one; the view stays active then.
  QObject::connect(mdi_client_, &QMdiArea::subWindowActivated, pointer_rules_.get(),
                   [this](const QMdiSubWindow* window) {
                     if (window) SetActiveView(&ViewWindow::Of(window)->Content());
                   });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   pointer_rules_.get(), [this] { DeleteClosedViews(); });
  AddViewCommands(shell);
}

ViewManager::~ViewManager() {
  // Goes first because it is the context object of both connections: they end with it, so deleting
  // the MDI client cannot call back into this object.
  pointer_rules_.reset();
  delete mdi_client_;
}

QMdiArea* ViewManager::MdiClient() const {
  return mdi_client_;
}

void ViewManager::AddSingleton(const ViewKind& kind, std::function<void()> open, When when) {
  const CommandId id = kind.command;
  // Kept for RestoreOpenViews, which opens the view without going through the command.
  singleton_openers_[id] = open;
  const auto show = [this, id, open] { Views(id).empty() ? open() : Activate(*Views(id).front()); };
  shell_.commands.Add(
      {.id = id, .when = when, .run = show, .checked = [this, id] { return !Views(id).empty(); }});
}

View& ViewManager::CreateViewWindow(std::unique_ptr<View> new_view, const DefaultPlace& place) {
  View& view = *new_view;
  // The window takes over the view, so the reference above is good for as long as the window
  // lives.
  auto* window = new ViewWindow(std::move(new_view));
  mdi_client_->addSubWindow(window);
  // Closing must not delete the window: its own code may still be running, and Remove puts it
  // aside for DeleteClosedViews.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // Asked before the view joins the list, since InitialPlacement uses the list's length as the
  // place in the cascade and looks there for others of the same kind.
  const WindowPlacement placement = InitialPlacement(*window, place);
  views_.push_back(&view);

  // Otherwise the new view would take over that state.
  if (ActiveViewMaximized() && placement.state != ShowState::Maximized) {
    ViewWindow::Of(active_view_)->showNormal();
  }
  window->setGeometry(placement.rect);
  Show(*window, placement.state);
  BringToFront(view);
  return view;
}

WindowPlacement ViewManager::InitialPlacement(const ViewWindow& window, const DefaultPlace& place) {
  View& view = window.Content();
  const QSize area = mdi_client_->size();
  const QPoint free_position = CascadePosition(area, views_.size());
  const QSize size = view.sizeHint().isEmpty() ? area * kDefaultShare : window.sizeHint();
  // What lies to the right of and below the position: in an area of 1000 by 800, a position of 60,
  // 40 leaves 940 by 760. The default size is cut down to this only while the MDI client is
  // visible.
  const QSize room = area.shrunkBy({free_position.x(), free_position.y(), 0, 0});
  const WindowPlacement defaults = {
      place.maximized ? ShowState::Maximized : ShowState::Normal,
      place.rect.value_or(
          QRect(free_position, mdi_client_->isVisible() ? size.boundedTo(room) : size))};

  std::optional saved = ParseWindowPlacement(shell_.settings, view.Kind().placement_key, defaults);
  if (!saved) return defaults;
  // Views of such a kind share one entry. Another one takes the saved size but its own place in
  // the cascade, or it would cover the first exactly.
  if (view.Kind().AllowsSeveral() && !Views(view.Kind().command).empty()) {
    saved->rect.moveTo(free_position);
  }
  // The title bar must stay within reach, also in a frame that has become smaller.
  const QRect reach({}, mdi_client_->isVisible() ? area : mdi_client_->window()->size());
  // A saved left edge at 1200 in a frame 1000 wide lies wholly outside, so the window moves to the
  // free position. A top above 0 would hide the title bar.
  if (saved->rect.top() < 0 || !reach.intersects(saved->rect)) saved->rect.moveTo(free_position);
  // These are the states from 1 to 3, which ShowStateOf gives to the active view and to any
  // maximised one. Of several such views the last one opened wins, and RestoreOpenViews brings it
  // to the front.
  if (saved->state >= ShowState::Normal && saved->state <= ShowState::Maximized) {
    restored_view_ = &view;
    restored_state_ = saved->state;
  }
  return *saved;
}

View* ViewManager::ActiveView() const {
  return active_view_;
}

bool ViewManager::ActiveViewMaximized() const {
  const QWidget* window = ViewWindow::Of(active_view_);
  // A minimised window can still carry the maximised state, so that is ruled out. No active view
  // answers false.
  return window && window->isMaximized() && !window->isMinimized();
}

std::vector<View*> ViewManager::Views() const {
  // A copy, so callers may close views while they go through it.
  return views_;
}

std::vector<View*> ViewManager::Views(CommandId kind) const {
  std::vector<View*> views = views_;
  std::erase_if(views, [kind](const View* view) { return view->Kind().command != kind; });
  return views;
}

void ViewManager::Activate(View& view) {
  if (view.IsClosed()) return;
  QWidget& window = *ViewWindow::Of(&view);
  // An icon opens maximised if the active view is maximised, so that the switch keeps the full
  // display.
  if (window.isMinimized())
    Show(window, ActiveViewMaximized() ? ShowState::Maximized : ShowState::Normal);
  BringToFront(view);
}

void ViewManager::BringToFront(View& view) {
  if (view.IsClosed()) return;
  ViewWindow* window = ViewWindow::Of(&view);
  mdi_client_->setActiveSubWindow(window);
  // Does not rely on Qt's signal. If that has come already, the view is active and this call
  // returns at once.
  SetActiveView(&view);
  // An icon gets no focus, and focus that is already within the view stays where it is. Otherwise
  // it goes back to the child that had it last, or to the view itself.
  if (window->isMinimized() || view.isAncestorOf(QApplication::focusWidget())) return;
  (view.focusWidget() ? view.focusWidget() : &view)->setFocus();
}

void ViewManager::SetActiveView(View* view) {
  // A view outside the list is refused, so Qt cannot make one active before it has its placement
  // or after it was removed.
  if (view == active_view_ || (view && !std::ranges::count(views_, view))) return;
  // Changed before either view is told, so both see the new active view if they ask.
  View* const previous = std::exchange(active_view_, view);
  if (previous) previous->OnActivated(false);
  if (view) view->OnActivated(true);
}

void ViewManager::CancelModes() {
  CancelInlineEdit(*mdi_client_);
  for (View* view : Views()) {
    if (!view->IsClosed()) view->CancelMode();
  }
}

void ViewManager::Remove(View& view) {
  // A second call for the same view ends here, or closed_ would hold its window twice.
  if (!std::erase(views_, &view)) return;
  broadcast_->Forget(view);
  ViewWindow* window = ViewWindow::Of(&view);
  if (active_view_ == &view) {
    // The last of this list was active most recently. With A, B and then the icon C, the partition
    // below gives C, A, B, and B is chosen.
    QList<QMdiSubWindow*> others = mdi_client_->subWindowList(QMdiArea::ActivationHistoryOrder);
    others.removeOne(window);
    // The most recent one, and an icon only if nothing else is left.
    std::ranges::stable_partition(others, &QWidget::isMinimized);
    others.isEmpty() ? SetActiveView(nullptr)
                     : BringToFront(ViewWindow::Of(others.last())->Content());
  }
  // A maximised window has its buttons in the frame's menu bar.
  if (window->isMaximized()) window->showNormal();
  window->hide();
  mdi_client_->removeSubWindow(window);
  // Takes over the window, which the MDI client has just given up.
  closed_.emplace_back(window);
}

// Qt's deleteLater would also delete them inside a dialog that their own code is waiting for. No
// such code is left when the outermost loop is about to sleep.
void ViewManager::DeleteClosedViews() {
  if (closed_.empty() || QThread::currentThread()->loopLevel() > 1) return;
  // An open modal dialog or pop-up puts the deletion off until a later time that the loop is about
  // to sleep.
  if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget()) closed_.clear();
}

void ViewManager::BroadcastViewNotify(ViewNotify change, const ChangeListener* sender) {
  broadcast_->Broadcast(change, sender);
}

void ViewManager::PollNow() {
  broadcast_->PollNow();
}

void ViewManager::AddListener(ChangeListener& listener) {
  broadcast_->AddListener(listener);
}

void ViewManager::RemoveListener(ChangeListener& listener) {
  broadcast_->RemoveListener(listener);
}

void ViewManager::RestoreOpenViews() {
  const Settings& settings = shell_.settings;
  for (const auto& [command, key] : kRememberedViews) {
    if (settings.remember_windows && settings.ReadIniInt(kOpenViewsSection, key, 0) != 0 &&
        singleton_openers_.contains(command) && Views(command).empty()) {
      singleton_openers_[command]();
    }
  }
  if (restored_view_ && !restored_view_->IsClosed()) {
    // Set again because a view opened later may have ended its maximised state or come to the
    // front.
    Show(*ViewWindow::Of(restored_view_), restored_state_);
    BringToFront(*restored_view_);
  } else {
    for (View* view : Views(CommandId::ViewTracks)) BringToFront(*view);
  }
  PostCall(pointer_rules_.get(), [this] { ArrangeIcons(shell_); });
}

void ViewManager::SaveAllPlacements() {
  for (View* view : Views()) view->SavePlacement();
}

bool ViewManager::QueryEndSession() {
  // Stops at the first view that refuses, and those after it are not asked.
  return std::ranges::all_of(Views(), &View::QueryEndSession);
}

void ViewManager::SaveOpenViews() {
  if (!shell_.settings.remember_windows) return;
  SaveAllPlacements();
  std::vector<platform::IniFile::Entry> keys;
  for (const auto& [command, key] : kRememberedViews) {
    // Closed kinds are written as 0, so that an earlier 1 does not open them again.
    keys.push_back({key, Views(command).empty() ? "0" : "1"});
  }
  shell_.settings.WriteKeys(kOpenViewsSection, keys);
}

// Their placements are saved already, and would change as one view after the other goes.
void ViewManager::DestroyViews() {
  // Emptied first: a view that tries to close meanwhile finds nothing to remove, and no other view
  // is made active.
  const std::vector<View*> views = std::exchange(views_, {});
  SetActiveView(nullptr);
  // All views end before the first is deleted, so none that is ending can meet a deleted one.
  for (View* view : views) view->End(/*save_placement=*/false);
  for (const View* view : views) {
    broadcast_->Forget(*view);
    delete ViewWindow::Of(view);
  }
  closed_.clear();
}

}  // namespace lumarok
