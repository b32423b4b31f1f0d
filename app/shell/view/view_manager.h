#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QRect>

#include "app/shell/commands/command_table.h"
#include "app/shell/shell.h"
#include "app/shell/view/placement.h"
#include "app/shell/view/view.h"

class QMdiArea;

namespace lumarok {

class ChangeBroadcast;
class ViewWindow;

// Where a view opens when no placement of its kind is saved.
struct DefaultPlace {
  std::optional<QRect> rect;  // Without one, the view's sizeHint at the next free position.
  bool maximized = false;
};

// The open views, and the broadcast that keeps them up to date. It adds the rows of the Window menu
// and of the View menu's options.
class ViewManager {
 public:
  explicit ViewManager(Shell& shell);
  ~ViewManager();

  QMdiArea* MdiClient() const;

  // Adds the View-menu row of a kind that exists at most once: it calls `open`, or brings the view
  // to the front when it is open already.
  void AddSingleton(const ViewKind& kind, std::function<void()> open, When when = When::Always);

  // Shows and activates the view at its remembered place.
  View& CreateViewWindow(std::unique_ptr<View> view, const DefaultPlace& place = {});

  // Null only before the first one has opened.
  View* ActiveView() const;
  bool ActiveViewMaximized() const;
  // Oldest first; all of them, or those of one kind.
  std::vector<View*> Views() const;
  std::vector<View*> Views(CommandId kind) const;
  // Also restores it when it is minimised.
  void Activate(View& view);
  void CancelModes();

  // Tells every view and listener but the sender, and counts the change.
  void BroadcastViewNotify(ViewNotify change, const ChangeListener* sender = nullptr);
  // Announces NowMoved when it has.
  void PollNow();
  // Listeners are no views. They are told at once, before any view is.
  void AddListener(ChangeListener& listener);
  void RemoveListener(ChangeListener& listener);

  // Start-up: opens the remembered views and activates the one that was active.
  void RestoreOpenViews();
  void SaveAllPlacements();
  // Shutdown, in this order. The last deletes the views at once, while the engine is still open.
  bool QueryEndSession();
  void SaveOpenViews();
  void DestroyViews();

 private:
  friend class View;

  WindowPlacement InitialPlacement(const ViewWindow& window, const DefaultPlace& place);
  void BringToFront(View& view);
  void SetActiveView(View* view);
  void Remove(View& view);
  void DeleteClosedViews();

  Shell& shell_;
  QPointer<QMdiArea> mdi_client_;  // The frame takes it over.
  std::unique_ptr<ChangeBroadcast> broadcast_;
  std::unique_ptr<QObject> pointer_rules_;
  std::map<CommandId, std::function<void()>> singleton_openers_;
  std::vector<View*> views_;
  std::vector<std::unique_ptr<ViewWindow>> closed_;
  View* active_view_ = nullptr;
  // The last view to open in a saved state that says it was the active one.
  QPointer<View> restored_view_;
  ShowState restored_state_ = ShowState::Normal;
};

}  // namespace lumarok
