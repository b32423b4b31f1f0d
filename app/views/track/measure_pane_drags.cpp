/*
 * Holds the three drags of the measure grid: marking a range, moving or copying the marked block,
 * and placing markers. They share a base that turns each pointer move into a cell and scrolls the
 * pane by timer while the pointer is outside. Each drag handles the reached cell in its own Reach,
 * and the block and marker drags make their change to the song in Drop. Anything that overrides
 * End has to call the base too, since that is what stops the timer.
 */
#include "app/views/track/measure_pane_drags.h"

#include <algorithm>
#include <chrono>

#include <QMouseEvent>
#include <QTimer>

#include "app/edit/editor.h"
#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/view/view_manager.h"
#include "app/views/markers/marker_dialog.h"
#include "app/views/markers/marker_edits.h"
#include "app/views/measure_span.h"
#include "app/views/track/drag_drop_options.h"
#include "app/views/track/measure_edits.h"

namespace lumarok {
namespace {

using namespace std::chrono_literals;

// Time between two scroll steps while the pointer stays outside.
constexpr auto kScrollInterval = 100ms;
// A press on the block released sooner than this is a click.
constexpr auto kClickTime = 250ms;

// -1 before the range, 1 after it.
int SideOf(int value, int min, int max) {
  // The two comparisons count as 0 or 1: for the range 0 to 99, -5 gives -1, 50 gives 0 and 120
  // gives 1.
  return (value > max) - (value < min);
}

class ScrollingDrag : public PaneDrag {
 public:
  void Move(const QMouseEvent& event) final {
    pointer_ = event.pos();
    // While the timer runs the next step is already due, so shaking the mouse does not speed up
    // the scrolling.
    if (!scroll_timer_.isActive()) Scroll();
    Follow();
  }

  void End() override { scroll_timer_.stop(); }
  bool PressKey(int key) override { return key == Qt::Key_Escape; }

 protected:
  enum class Scrolls { Sideways, AllWays };

  ScrollingDrag(Shell& shell, MeasurePane& pane, Scrolls scrolls)
      : shell_(shell), pane_(pane), scrolls_(scrolls) {
    // One shot at a time: Scroll starts the timer again only while the pointer is outside, so the
    // scrolling ends by itself once it is back.
    scroll_timer_.setSingleShot(true);
    // Scroll goes first, so that Follow looks up the cell under the pointer in the new position.
    scroll_timer_.callOnTimeout([this] { Scroll(), Follow(); });
  }

  // The cell under the pointer, or the nearest one while the pointer is outside.
  virtual void Reach(int measure, int track, bool outside) = 0;

  HSEQ Sequence() const { return shell_.document.CurrentSequence(); }

  Shell& shell_;
  MeasurePane& pane_;

 private:
  // Null while the pointer is inside. A sideways drag ignores the height, so leaving the pane
  // above or below neither scrolls nor counts as outside.
  QPoint Direction() const {
    const QRect grid = pane_.GridRect();
    return {SideOf(pointer_.x(), 0, pane_.width() - 1),
            scrolls_ == Scrolls::AllWays ? SideOf(pointer_.y(), grid.top(), grid.bottom()) : 0};
  }

  void Scroll() {
    const QPoint direction = Direction();
    if (direction.isNull()) return;
    pane_.ScrollTo(pane_.FirstMeasure() + direction.x());
    pane_.ScrollRows(direction.y());
    scroll_timer_.start(kScrollInterval);
  }

  void Follow() {
    // Above the grid the top track is reached, and below the pane the one at its last line, but
    // never one past the last track.
    const int y = std::min(pointer_.y(), pane_.height() - 1);
    Reach(pane_.MeasureAt(std::min(pointer_.x(), pane_.width() - 1)),
          std::clamp(pane_.TrackAt(y), pane_.TopTrack(), kTrackCount - 1), !Direction().isNull());
  }

  const Scrolls scrolls_;
  QPoint pointer_;
  QTimer scroll_timer_;
};

class MeasureSelectionDrag : public ScrollingDrag {
 public:
  MeasureSelectionDrag(Shell& shell, MeasurePane& pane, int anchor)
      : ScrollingDrag(shell, pane, Scrolls::AllWays), anchor_(anchor) {
    // Marks the pressed measure at once, so a press without any movement selects it.
    MarkThrough(anchor);
  }

  void End() override {
    ScrollingDrag::End();
    // Other views learn of the new range only here. During the drag just this pane repaints.
    shell_.views.BroadcastViewNotify({ChangeCode::Selection});
  }

 private:
  void Reach(int measure, int track, bool) override {
    pane_.MoveTrackCursor(track);
    MarkThrough(measure);
  }

  void MarkThrough(int measure) {
    // The reached measure may lie before the anchor, and the two are passed on unsorted.
    const MeasureSpan span = SpanOfMeasures(Sequence(), anchor_, measure);
    shell_.document.from = span.from;
    shell_.document.thru = span.thru;
    pane_.update();
  }

  const int anchor_;
};

// Whether this is a move or a copy is settled by Control at the press and does not change later.
// Until the click time is over, cursor and status line stay as they are, so a quick click does not
// flicker.
class BlockDrag : public ScrollingDrag {
 public:
  BlockDrag(Editor& editor, MeasurePane& pane, DropOptions& options, const QMouseEvent& press)
      : ScrollingDrag(editor.shell, pane, Scrolls::AllWays),
        editor_(editor),
        options_(options),
        copy_(press.modifiers().testFlag(Qt::ControlModifier)),
        pressed_at_(press.timestamp()),
        cursor_(LoadDragCursor(copy_)) {
    click_timer_.setSingleShot(true);
    click_timer_.callOnTimeout([this] {
      pane_.setCursor(cursor_);
      shell_.status.MsgLine(copy_ ? "Drag a copy of selected measures to new position"
                                  : "Drag selected measures to new position");
    });
    click_timer_.start(kClickTime);
  }

  void End() override {
    ScrollingDrag::End();
    // Otherwise the timer could still set the cursor and the message after the drag is over.
    click_timer_.stop();
    shell_.status.MsgLine();
  }

  void Drop(const QMouseEvent& event) override {
    if (!pane_.GridRect().contains(event.pos())) return;
    Document& document = shell_.document;
    const BlockDrop drop = {pane_.TrackAt(event.pos().y()),
                            MeasureStart(Sequence(), pane_.MeasureAt(event.pos().x())), copy_};
    // The press has put the track cursor and Now on the pressed cell, so this means a release
    // where the drag began.
    if (drop.track == document.current_track &&
        drop.tick == StartOfMeasureAt(Sequence(), document.Now())) {
      // A slow release here, after 300 ms for example, changes nothing, while one after 100 ms
      // counts as a click.
      if (std::chrono::milliseconds(event.timestamp() - pressed_at_) >= kClickTime) return;
      // Equal ends mean no range, so a click on the block removes the marking.
      document.from = document.thru = drop.tick;
      return shell_.views.BroadcastViewNotify({ChangeCode::Selection});
    }
    // Checked before the question, so the user is not asked about a drop that is refused anyway.
    if (!BlockFits(document, drop)) return MessageBeep();
    if (options_.ask && !options_.RunDialog(shell_, &pane_, event.globalPosition().toPoint())) {
      return;
    }
    // The mode is read after the dialog, which may just have changed it.
    DropBlock(editor_, drop, options_.mode);
  }

 private:
  void Reach(int, int, bool outside) override {
    if (!click_timer_.isActive()) pane_.setCursor(outside ? Qt::ForbiddenCursor : cursor_);
  }

  Editor& editor_;
  DropOptions& options_;
  const bool copy_;
  const quint64 pressed_at_;
  const QCursor cursor_;
  QTimer click_timer_;  // Until it runs out, this may still be a click.
};

// Moves an existing marker or adds a new one. Without an index to move, Drop asks for the details
// and inserts, starting from a copy of the pressed marker if there was one.
class MarkerDrag : public ScrollingDrag {
 public:
  MarkerDrag(Shell& shell, MeasurePane& pane, int measure, std::optional<uint32_t> index, bool adds)
      : ScrollingDrag(shell, pane, Scrolls::Sideways),
        marker_(index ? MarkerAt(Sequence(), *index).value_or(Marker()) : Marker()),
        moved_index_(adds ? std::nullopt : index),
        cursor_(pane.cursor()),
        measure_(measure) {}

  bool PressKey(int key) override {
    // Delete applies only to a marker being moved; for a new one the key is left to the base.
    if (key != Qt::Key_Delete || !moved_index_) return ScrollingDrag::PressKey(key);
    DeleteMarker(shell_, *moved_index_);
    return true;
  }

  void Drop(const QMouseEvent& event) override {
    if (!pane_.rect().contains(event.pos())) return;
    const int measure = pane_.MeasureAt(event.pos().x());
    pane_.MoveNowTo(measure);
    // The marker takes the start of the measure, and the old tick is kept to see whether it moved
    // at all.
    const uint32_t old_tick = std::exchange(marker_.tick, MeasureStart(Sequence(), measure));
    if (moved_index_) {
      if (marker_.tick != old_tick) MoveMarker(shell_, *moved_index_, marker_.tick, marker_.locked);
    } else if (RunMarkerDialog(shell_, &pane_, marker_) && !InsertMarker(shell_, marker_)) {
      ErrorBox("Cannot add marker");
    }
  }

  void Paint(QPainter& painter) const override {
    PaintDragLine(painter, pane_.MeasureLeft(measure_));
  }

 private:
  void Reach(int measure, int, bool outside) override {
    // Remembered for Paint, which draws the line at the left of this measure.
    measure_ = measure;
    pane_.setCursor(outside ? Qt::ForbiddenCursor : cursor_);
    pane_.update();
  }

  Marker marker_;
  const std::optional<uint32_t> moved_index_;
  const QCursor cursor_;
  int measure_;
};

}  // namespace

// The document's range changes as soon as the drag is made, not with the first move.
std::shared_ptr<PaneDrag> NewMeasureSelectionDrag(Shell& shell, MeasurePane& pane, int anchor) {
  return std::make_shared<MeasureSelectionDrag>(shell, pane, anchor);
}

std::shared_ptr<PaneDrag> NewBlockDrag(Editor& editor, MeasurePane& pane, DropOptions& options,
                                       const QMouseEvent& press) {
  return std::make_shared<BlockDrag>(editor, pane, options, press);
}

std::shared_ptr<PaneDrag> NewMarkerDrag(Shell& shell, MeasurePane& pane, int measure,
                                        std::optional<uint32_t> index, bool adds) {
  return std::make_shared<MarkerDrag>(shell, pane, measure, index, adds);
}

}  // namespace lumarok
