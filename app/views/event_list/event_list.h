#pragma once

#include <vector>

#include <QTimer>

#include "app/shell/view/view.h"
#include "app/views/event_list/event_list_mouse.h"

class QScrollBar;

namespace lumarok {

class Printing;

// The events of some tracks as one table, one event to a row.
class EventList : public View {
 public:
  // Every track has a stream. The preview's Configure changes `print_font`.
  EventList(Shell& shell, std::vector<int> tracks, Printing& printing, QFont& print_font);

  const EventListState& State() const { return state_; }
  EventTable& Table() { return table_; }
  QScrollBar& ScrollBar(Qt::Orientation orientation) const;

  QSize sizeHint() const override;
  void OnChange(const ViewNotify& change) override;
  void OnActivated(bool active) override;
  void CancelMode() override;
  bool CanPrint() const override { return true; }
  void ViewPrint(PrintMode mode) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool focusNextPrevChild(bool /*next*/) override { return false; }  // Tab moves the cell cursor.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateScrollBars();
  void UpdateCaption();
  void Reread();
  void Renumber(const ViewNotify& change);
  void FollowNow();

  // False for a key that it has no use for.
  bool PressNamedKey(const QKeyEvent& key);
  void PressCharacter(const QKeyEvent& key);
  void PressArrow(void (EventListState::*step)(int), int direction);

  Printing& printing_;
  QFont& print_font_;
  EventListState state_;
  EventTable table_;
  EventEditor editor_;
  EventListMouse mouse_;
  EventAudition audition_;  // While Shift+Space is held.
  QScrollBar* vertical_;
  QScrollBar* horizontal_;
  QTimer follow_timer_;  // Runs for a moment after following Now has turned the page.
  bool now_moved_meanwhile_ = false;
};

}  // namespace lumarok
