#pragma once

#include <functional>

#include <QWidget>

#include "app/shell/printing/pages.h"
#include "app/shell/view/view_notify.h"

class QBoxLayout;
class QScrollBar;

namespace lumarok {

class PrintPage;

enum PreviewControl : int {
  kPreviewPage = 1,
  kPreviewClose,
  kPreviewZoom,
  kPreviewConfigure,
  kPreviewPrint,
};

// The window that stands in for the views while pages are previewed.
class PrintPreview : public QWidget, private ChangeListener {
 public:
  PrintPreview(Shell& shell, PageSourceFactory make_source, const PrintInfo& info);

  // Returns when it has been closed, or at once when the source cannot begin.
  void Run();

  std::function<void()> on_print;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void OnChange(const ViewNotify& change) override;

  QBoxLayout* NewButtonRow();
  QScrollBar* NewScrollBar(Qt::Orientation orientation);
  bool LayOutPages();
  int LastPage() const;
  void ShowPage(int page);
  void ToggleZoom();
  void ZoomAt(const QMouseEvent& click);
  void Configure();
  void UpdateScrollBars();
  void FollowScrollBars();

  Shell& shell_;
  const PageSourceFactory make_source_;
  const PrintInfo info_;
  Pages pages_;
  int page_ = 1;
  int wheel_angle_ = 0;  // What has been turned short of a notch.
  PrintPage* page_area_;
  QScrollBar* horizontal_;
  QScrollBar* vertical_;
};

}  // namespace lumarok
