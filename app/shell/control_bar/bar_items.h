#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include <qezseq.h>

#include "app/shell/commands/command_id.h"
#include "app/shell/control_bar/bar_layout.h"
#include "app/shell/control_bar/click_activation.h"
#include "app/shell/shell.h"
#include "app/shell/view/view_notify.h"

namespace lumarok {

class ChkBit;
class MeasureScrollBar;
class MeterButton;
class SemiStatic;

// The displays and buttons of the control bar. None of them takes the focus.
class BarItems : public QWidget, public ChangeListener {
 public:
  BarItems(Shell& shell, QWidget* parent);
  ~BarItems() override;

  void Arrange(const BarLayout& layout);
  void OnChange(const ViewNotify& change) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Action = std::function<void()>;

  void AddTimeItems();
  void AddTransportItems();
  void AddRangeItems();
  void AddTempoItems();
  void AddMeterAndPanic();

  // `help` is for the status line.
  void Add(int id, QWidget* item, const QString& help = {});
  SemiStatic* AddDisplay(int id, const QString& help, Action on_click);
  SemiStatic* AddDisplay(int id, CommandId command);
  ChkBit* AddToggle(int id, const QString& icon, const QString& help, Action on_click);
  ChkBit* AddToggle(int id, const QString& icon, CommandId command);
  // The same, followed by a refresh of all that it may have changed or failed to change.
  Action Refreshing(Action action);

  bool SwallowsPress(const QWidget& item);

  void ShowControlBarTime(uint32_t tick);
  void ShowRange();
  void ShowFrameRate();
  void ShowTransportState();

  Shell& shell_;
  ClickActivation frame_activation_;
  SemiStatic* now_;
  SemiStatic* frame_rate_;
  SemiStatic* smpte_;
  MeasureScrollBar* scroll_bar_;
  ChkBit* rewind_;
  ChkBit* play_;
  ChkBit* record_;
  ChkBit* loop_;
  ChkBit* overwrite_;
  ChkBit* step_;
  ChkBit* clock_;
  SemiStatic* from_;
  SemiStatic* thru_;
  SemiStatic* tempo_;
  std::array<SemiStatic*, kTempoRatios> ratios_;
  std::array<ChkBit*, kTempoRatios> ratio_buttons_;
  MeterButton* meter_;
};

}  // namespace lumarok
