#pragma once

#include <QAbstractSlider>

#include "app/noteviews/staff/staff_settings.h"
#include "app/noteviews/staff/staff_view_state.h"
#include "app/shell/view/view.h"

class QScrollBar;

namespace lumarok {
class Printing;
}

namespace lumarok::staff {

class StaffPane;
class StaffToolbar;

// Some tracks of the song as music notation, to read, edit and print.
class StaffView : public View {
 public:
  StaffView(Shell& shell, Printing& printing, StaffList staves, const StaffSettings& settings);

  const StaffViewState& State() const { return state_; }

  void OnChange(const ViewNotify& change) override;
  void CancelMode() override;
  bool CanPrint() const override { return true; }
  void ViewPrint(PrintMode mode) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  using SliderAction = QAbstractSlider::SliderAction;

  void ConnectControls();
  void Rebuild();
  void ShowCaption();
  bool Shows(const ViewNotify& change) const;
  void FollowNow(uint32_t now);
  void FollowTimebase(const ViewNotify& change);
  void FollowTracks(const ViewNotify& change);
  WindowStart StartAfter(SliderAction action) const;
  void ScrollTime(SliderAction action);
  void EditLayout();

  Printing& printing_;
  StaffViewState state_;
  StaffToolbar* toolbar_;
  StaffPane* pane_;
  QScrollBar* time_bar_;
  QScrollBar* staff_bar_;
};

// Shows the message, and is false, when the song has a meter that the view cannot write.
bool CheckMeterLength(HSEQ sequence);

}  // namespace lumarok::staff
