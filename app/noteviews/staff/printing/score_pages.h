#pragma once

#include <optional>
#include <vector>

#include <QRect>
#include <QString>

#include "app/noteviews/staff/layout/measure_window.h"
#include "app/shell/printing/page_source.h"
#include "app/shell/shell.h"

namespace lumarok::staff {

// The score on paper, for one print run or one preview. Each page is laid out once, and then only
// the measures that begin its systems are kept.
class ScorePages : public PageSource {
 public:
  ScorePages(Shell& shell, Score score, QString window_title);

  bool Begin(const PrintInfo& info) override;
  int PageCount() override;
  bool PageExists(int page) override;
  void DrawPage(QPainter& painter, int page) override;
  bool CanConfigure() const override { return true; }
  bool Configure(QWidget* owner) override;

 private:
  struct System {
    int top;
    int first_measure;
    size_t measures;
  };
  using Page = std::vector<System>;

  // Nothing, after telling the user why, when the next page cannot be made.
  std::optional<Page> LayOutNextPage();
  MeasureWindow BuildSystem(int first_measure) const;

  Shell& shell_;
  const Score score_;
  const QString window_title_;
  PrintInfo info_;
  QRect area_;  // Inside the margins.
  std::optional<StaffMetrics> metrics_;
  int next_measure_ = 1;
  int last_measure_ = 1;
  bool has_failed_ = false;
  std::vector<Page> pages_;
};

}  // namespace lumarok::staff
