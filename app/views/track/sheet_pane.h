#pragma once

#include <memory>

#include <QWidget>

#include "app/shell/shell.h"

class QScrollBar;

namespace lumarok {

// Transparent, for a screen with `scale` pixels to each of `size`.
QPixmap BlankPicture(QSize size, qreal scale);

// What the left button is doing in a pane, from its press to its release.
class PaneDrag {
 public:
  virtual ~PaneDrag() = default;

  virtual void Move(const QMouseEvent& event) = 0;
  // The pane has let go of the drag by now, so this may open a dialog.
  virtual void Drop(const QMouseEvent&) {}
  // Comes first at a release, and alone when the drag is cancelled.
  virtual void End() {}
  // True ends the drag.
  virtual bool PressKey(int /*key*/) { return false; }
  virtual void Paint(QPainter&) const {}

 protected:
  // From the top of the pane to its bottom, and visible on any colours.
  static void PaintDragLine(QPainter& painter, int x);
};

// What the Track view's two panes share: two rows of headings and then a row for each track, which
// scroll together, the keys that choose a track, and one drag at a time.
class SheetPane : public QWidget {
 public:
  static constexpr int kHeadingRows = 2;

  void SetOtherPane(SheetPane& other) { other_ = &other; }
  void Activate();
  void CancelMode();

  int TopTrack() const;
  int VisibleRows() const;
  int CharWidth() const;
  int RowHeight() const;
  QRect RowRect(int track) const;
  // Lies before TopTrack in the headings, and may be no track at all.
  int TrackAt(int y) const { return TopTrack() + RowAt(y) - kHeadingRows; }
  int RowAt(int y) const;
  QRect GridRect() const;

  void ScrollRows(int rows);
  void MoveTrackCursor(int track);
  void UpdateBothPanes();

 protected:
  SheetPane(Shell& shell, const char* class_name, QScrollBar& rows, QScrollBar& columns,
            QWidget* view);

  bool IsDragging() const { return drag_ != nullptr; }
  void BeginDrag(std::shared_ptr<PaneDrag> drag);

  // For the keys that the panes do not share; false leaves one alone.
  virtual bool PressKey(const QKeyEvent& key) = 0;
  virtual void PressLeft(const QMouseEvent& event) = 0;
  virtual void PressRight(const QMouseEvent& event) = 0;
  virtual void Hover(const QMouseEvent& event) = 0;
  virtual void Paint(QPainter& painter, const QRect& area) = 0;

  // Scrolls to the current track when it is out of sight, and answers whether it was.
  bool RevealCurrentTrack();
  // The tracks with a part in `area`: the first, and the one after the last.
  std::pair<int, int> TracksIn(const QRect& area) const;
  void PaintRule(QPainter& painter, const QRect& line) const;
  void PaintRowRules(QPainter& painter, const QRect& area) const;
  void PaintCursor(QPainter& painter, const QRect& cell) const;

  void paintEvent(QPaintEvent* event) final;
  void keyPressEvent(QKeyEvent* event) final;
  void mousePressEvent(QMouseEvent* event) final;
  void mouseMoveEvent(QMouseEvent* event) final;
  void mouseReleaseEvent(QMouseEvent* event) final;
  void wheelEvent(QWheelEvent* event) final;
  void focusInEvent(QFocusEvent*) final { Activate(); }
  bool focusNextPrevChild(bool) final { return false; }

  Shell& shell_;
  QScrollBar& columns_bar_;

 private:
  bool PressSharedKey(const QKeyEvent& key);
  void MoveCursorBy(int tracks, bool scroll_along);
  std::shared_ptr<PaneDrag> EndDrag();

  QScrollBar& rows_bar_;  // Its value is the top track.
  SheetPane* other_ = nullptr;
  bool active_ = false;  // The active pane has the view's focus and shows the cursor.
  // Shared, because a box that comes up while the drag is at work cancels it.
  std::shared_ptr<PaneDrag> drag_;
};

}  // namespace lumarok
