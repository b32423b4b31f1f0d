/*
 * Implements the drags that the track pane starts on a left press. Selecting tracks and stepping a
 * value take effect while the pointer moves, and nothing here takes them back; resizing and moving
 * a column merely draw a preview and change the columns in Drop, which then calls
 * on_columns_changed. That callback has to be set by then, since calling an empty std::function
 * throws.
 */
#include "app/views/track/track_pane_drags.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "app/shell/controls/pointer.h"
#include "app/shell/document/document.h"
#include "app/views/track/track_cells.h"

namespace lumarok {
namespace {

class TrackSelectionDrag : public PaneDrag {
 public:
  // select_ is the opposite of the track's state at the press and stays fixed, so going back over
  // a row does not toggle it again.
  TrackSelectionDrag(Shell& shell, TrackPane& pane, int track)
      : shell_(shell), pane_(pane), select_(!shell.document.tracks[track].selected), last_(track) {
    Reach(track);
  }

  void Move(const QMouseEvent& event) override {
    const QRect grid = pane_.GridRect();
    Reach(pane_.TrackAt(std::clamp(event.pos().y(), grid.top(), grid.bottom())));
  }

 private:
  // A fast pointer skips rows.
  void Reach(int track) {
    for (int passed = std::min(last_, track); passed <= std::max(last_, track); ++passed) {
      SetTrackSelected(shell_, passed, select_);
    }
    last_ = track;
    pane_.UpdateBothPanes();
  }

  Shell& shell_;
  TrackPane& pane_;
  const bool select_;
  int last_;
};

class ValueDrag : public PaneDrag {
 public:
  ValueDrag(TrackPane& pane, QPoint start) : pane_(pane), start_(start), last_y_(start.y()) {}

  void Move(const QMouseEvent& event) override {
    const int rise = last_y_ - event.pos().y();
    // After a true result the pointer counts as back at the start height, so the next rise is
    // measured from there.
    last_y_ = MovePointer(event, start_ - event.pos()) ? start_.y() : event.pos().y();
    const bool large = event.buttons().testFlag(Qt::RightButton);
    // Moving up from y 100 to 97 gives a rise of 3 and so three '+' edits; with the right button
    // down they are ']'. A rise of 0 picks a key but runs no step.
    const char key = (large ? "[]" : "-+")[rise > 0];
    // An edit may lead to End, so the flag is read before each step.
    for (int step = 0; step < std::abs(rise) && !ended_; ++step) pane_.EditCell(key);
  }

  void End() override { ended_ = true; }

 private:
  TrackPane& pane_;
  const QPoint start_;
  int last_y_;
  bool ended_ = false;
};

class ColumnResizeDrag : public PaneDrag {
 public:
  ColumnResizeDrag(TrackPane& pane, TrackColumns& columns, int position)
      : pane_(pane), columns_(columns), position_(position), width_(columns[position].width) {}

  void Move(const QMouseEvent& event) override {
    const qreal pixels = event.pos().x() - pane_.ColumnLeft(position_);
    // Undoes ColumnRight: 80 pixels at 8 a character are 10 characters, less the gap of one, so a
    // width of 9.
    width_ = std::max(qRound(pixels / pane_.CharWidth()) - 1, TrackColumns::kMinWidth);
    pane_.update();
  }

  void Drop(const QMouseEvent&) override {
    columns_.Resize(position_, width_);
    pane_.on_columns_changed();
  }

  void Paint(QPainter& painter) const override {
    PaintDragLine(painter, pane_.ColumnLeft(position_) + (width_ + 1) * pane_.CharWidth());
  }

 private:
  TrackPane& pane_;
  TrackColumns& columns_;
  const int position_;
  int width_;
};

class ColumnMoveDrag : public PaneDrag {
 public:
  // place_ must stay declared before grip_ and picture_, which are worked out from it in member
  // order. The picture runs from the title row to the bottom of the pane.
  ColumnMoveDrag(TrackPane& pane, TrackColumns& columns, int position, int x)
      : pane_(pane),
        columns_(columns),
        position_(position),
        place_(QPoint(pane.ColumnLeft(position), pane.RowHeight()),
               QPoint(pane.ColumnRight(position), pane.height() - 1)),
        grip_(x - place_.left()),
        picture_(pane.grab(place_)) {}

  void Move(const QMouseEvent& event) override {
    place_.moveLeft(event.pos().x() - grip_);
    pane_.update();
  }

  void Drop(const QMouseEvent& event) override {
    // Outside the columns counts as position 0, the number column, so both are refused as targets.
    const int target = pane_.ColumnAt(event.pos().x()).value_or(0);
    if (target == 0) return;
    columns_.Move(position_, target);
    pane_.on_columns_changed();
  }

  void Paint(QPainter& painter) const override {
    constexpr qreal kOpacity = 0.85;
    painter.setOpacity(kOpacity);
    painter.drawPixmap(place_.topLeft(), picture_);
    painter.setPen(pane_.palette().highlight().color());
    painter.drawRect(place_.adjusted(0, 0, -1, -1));
  }

 private:
  TrackPane& pane_;
  TrackColumns& columns_;
  const int position_;
  QRect place_;
  const int grip_;
  const QPixmap picture_;
};

}  // namespace

std::shared_ptr<PaneDrag> NewTrackSelectionDrag(Shell& shell, TrackPane& pane, int track) {
  return std::make_shared<TrackSelectionDrag>(shell, pane, track);
}

std::shared_ptr<PaneDrag> NewValueDrag(TrackPane& pane, QPoint start) {
  return std::make_shared<ValueDrag>(pane, start);
}

std::shared_ptr<PaneDrag> NewColumnResizeDrag(TrackPane& pane, TrackColumns& columns,
                                              int position) {
  return std::make_shared<ColumnResizeDrag>(pane, columns, position);
}

std::shared_ptr<PaneDrag> NewColumnMoveDrag(TrackPane& pane, TrackColumns& columns, int position,
                                            int x) {
  return std::make_shared<ColumnMoveDrag>(pane, columns, position, x);
}

}  // namespace lumarok
