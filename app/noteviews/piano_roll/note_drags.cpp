/*
 * Carries out the pencil's gestures as Drag objects, where Move follows the pointer and Finish
 * settles the outcome. NoteMove floats an image and touches the track only in Finish, while
 * NoteResize writes each new length into the track at once and puts the old note back on cancel.
 * Both look their note up with Relocate before they change or delete it, because an index can go
 * stale during a drag. Scrub edits nothing and only sends note edges as its line moves over the
 * notes.
 */
#include "app/noteviews/piano_roll/note_drags.h"

#include <algorithm>

#include <QPainter>

#include "app/noteviews/piano_roll/note_edits.h"
#include "app/noteviews/piano_roll/piano_roll.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/settings/colors.h"
#include "app/views/audition.h"
#include "app/views/graph/time_ruler.h"

namespace lumarok {
namespace {

// A note that is being moved stays in its track until it is dropped, and only its image floats.
// So nothing that happens meanwhile, such as an automatic save, can miss it.
class NoteMove final : public Drag {
 public:
  NoteMove(PianoRoll& view, const EventRecord& note, std::optional<IndexedEvent> original,
           Qt::Orientations directions, QPoint point, uint32_t grab_ticks)
      : view_(view),
        grid_(view.Grid()),
        original_(original),
        directions_(directions),
        note_(note),
        image_(grid_.RectOf(note)),
        grab_(point - image_.topLeft()),
        grab_ticks_(grab_ticks) {
    if (original) grid_.Lift(original->event);
    if (!InKey()) grid_.setCursor(Qt::SizeHorCursor);
    if (!InTime()) grid_.setCursor(Qt::SizeVerCursor);
    if (InKey()) audition_.Sound(view_.Stream(), note_);
    grid_.update(image_);
    grid_.ShowNoteStatus(note_.Time(), note_.data1);
  }

  void Move(QPoint point) override {
    grid_.update(image_);
    if (InTime()) MoveInTime(point.x());
    if (InKey()) MoveInKey(point.y());
    grid_.update(image_);
    grid_.ShowNoteStatus(ImageTime(), note_.data1);
  }

  void Finish(DragEnd end, QPoint point) override {
    audition_.Silence();
    grid_.Lift(std::nullopt);
    grid_.unsetCursor();
    // A moved note that is no longer found is not dropped either, while a new note or a copy has
    // no original to look for and is dropped regardless.
    const std::optional<uint32_t> index =
        original_ ? Relocate(view_.Stream(), *original_) : std::nullopt;
    if (end == DragEnd::Delete && index) DeleteEventAt(view_.Stream(), *index);
    if (end == DragEnd::Release && (index || !original_)) Drop(point, index);
    view_.AnnounceEdit();
  }

  void Paint(QPainter& painter) const override { grid_.PaintNote(painter, image_); }
  Qt::Orientations Autoscrolls() const override { return directions_; }

 private:
  bool InTime() const { return directions_ & Qt::Horizontal; }
  bool InKey() const { return directions_ & Qt::Vertical; }

  // The image may begin left of the view.
  uint32_t ImageTime() const {
    const TimeAxis time = view_.Axis();
    if (image_.x() >= 0) return time.TickAt(image_.x());
    // Ticks are unsigned, so the step back stops at 0: with the left edge at tick 100, an image
    // 150 ticks to the left of it gives 0.
    return time.left_time - std::min(time.left_time, time.TicksIn(-image_.x()));
  }

  // It changes when the image is nearer to the next row than to its own.
  int KeyFor(int y) const { return grid_.KeyAt(y - grab_.y() + grid_.RowHeight() / 2); }

  void MoveInTime(int x) {
    if (view_.Snaps()) {
      const TimeAxis time = view_.Axis();
      // The start goes to the step nearest the pointer, wherever the note was grabbed, and both
      // grab offsets are taken anew so that Drop finds the same start. With steps of 120 from tick
      // 0, a pointer at 310 gives a start at 360 and a grab_ticks_ of -50, which is why that field
      // is signed.
      const uint32_t snapped = view_.Snap(time.TickAt(x));
      grab_.setX(x - time.XOf(snapped));
      grab_ticks_ = int64_t{time.TickAt(x)} - snapped;
    }
    image_.moveLeft(x - grab_.x());
  }

  void MoveInKey(int y) {
    // With rows 10 pixels high, a note grabbed 3 pixels below its top keeps its key until the
    // pointer is 5 pixels lower. Beyond the keys the image stays where it was.
    const int key = KeyFor(y);
    if (key < 0 || key > kMaxDataByte) return;
    image_.moveTop(y - grab_.y());
    if (std::exchange(note_.data1, key) != key) audition_.Sound(view_.Stream(), note_);
  }

  void Drop(QPoint point, std::optional<uint32_t> old_index) {
    if (InTime()) {
      const int64_t tick = view_.Axis().TickAt(point.x()) - grab_ticks_;
      // The tick can be below 0 when the note was grabbed well after its start, so it is raised
      // before it becomes unsigned.
      const uint32_t start = view_.Snap(std::max<int64_t>(tick, 0));
      // Nothing has been inserted or deleted yet, so the original stays as it was.
      if (start > kMaxTime) return MessageBeep();
      note_.SetTime(start);
    }
    if (InKey()) note_.data1 = std::clamp(KeyFor(point.y()), 0, kMaxDataByte);
    const HSTREAM stream = view_.Stream();
    view_.TakeDefaultsFrom(note_);
    InsertNoteInPlaceOf(stream, SEQEVTATTIMEGE(stream, note_.Time()), note_, old_index);
  }

  PianoRoll& view_;
  NoteGrid& grid_;
  const std::optional<IndexedEvent> original_;  // None for a new note and for a copy.
  const Qt::Orientations directions_;
  EventRecord note_;
  QRect image_;
  // From the note's corner, and from its start, to the pointer.
  QPoint grab_;
  int64_t grab_ticks_;
  Audition audition_;
};

class NoteResize final : public Drag {
 public:
  NoteResize(PianoRoll& view, const IndexedEvent& note)
      : view_(view), grid_(view.Grid()), original_(note.event), note_(note) {
    grid_.setCursor(Qt::SizeHorCursor);
  }

  void Move(QPoint point) override {
    const uint32_t tick = view_.Axis().TickAt(point.x());
    // At or before the start the unsigned difference would be 0 or wrap, so the last length stays.
    if (tick <= original_.Time()) return;
    EventRecord resized = original_;
    resized.SetDuration(view_.SnapDuration(tick - original_.Time()));
    if (resized == note_.event) return;

    // Covers the old and the new length, so that a shortened note leaves no tail. It has to come
    // before Put, which changes note_.
    grid_.update(grid_.RectOf(note_.event) | grid_.RectOf(resized));
    Put(resized);
    view_.TakeDefaultsFrom(resized);
    ShowDuration(
        FormatTypedValue(view_.GetShell(), {.type = TY_DURATION, .value = resized.duration}));
  }

  void Finish(DragEnd end, QPoint) override {
    if (end == DragEnd::Cancel) Put(original_);
    const std::optional<uint32_t> index = Relocate(view_.Stream(), note_);
    if (end == DragEnd::Delete && index) DeleteEventAt(view_.Stream(), *index);
    grid_.unsetCursor();
    ShowDuration({});
    view_.AnnounceEdit();
  }

  Qt::Orientations Autoscrolls() const override { return Qt::Horizontal; }

 private:
  void Put(const EventRecord& note) {
    const std::optional<uint32_t> index = Relocate(view_.Stream(), note_);
    // note_ follows only a write that succeeded, so that the next Relocate looks for what the
    // track really holds.
    if (index && PutEventAt(view_.Stream(), *index, note)) note_ = {*index, note};
  }

  void ShowDuration(const QString& text) {
    view_.Ruler().ShowStatus(text, NoteGrid::kDurationStatusColumn);
  }

  PianoRoll& view_;
  NoteGrid& grid_;
  const EventRecord original_;
  IndexedEvent note_;
};

class Scrub final : public Drag {
 public:
  Scrub(PianoRoll& view, int x) : view_(view), grid_(view.Grid()) { MoveLine(x); }

  void Move(QPoint point) override {
    if (point.x() > 0 && point.x() != x_) MoveLine(point.x());
  }
  void Finish(DragEnd, QPoint) override { MoveLine(std::nullopt); }

  void Paint(QPainter& painter) const override {
    painter.fillRect(Line(), view_.GetShell().colors.ColorOf(ScreenElement::WindowText));
  }

 private:
  QRect Line() const { return x_ ? QRect(*x_, 0, 1, grid_.height()) : QRect(); }

  bool Crosses(std::optional<int> x, const EventRecord& note) const {
    if (!x) return false;
    const uint32_t tick = view_.Axis().TickAt(*x);
    // The end is excluded, so a note at 480 with a shown length of 120 covers 480 to 599, and one
    // that starts at 600 takes over from there.
    return tick >= note.Time() && tick < note.Time() + grid_.ShownDuration(note);
  }

  void MoveLine(std::optional<int> x) {
    const TimeAxis time = view_.Axis();
    // Move sets no limit on the right, so the line may be past the edge. The range goes 16
    // quarters further to take in notes there.
    const uint32_t reach = time.RightTime() + kLookBackQuarters * time.ppq;
    for (const auto& [index, event] : grid_.EventsReachingView(reach)) {
      if (!event.IsNote()) continue;
      // x_ still holds the old position and may be replaced only after the loop. A note gets a
      // message when the line enters or leaves it, and none while the line stays inside.
      const bool inside = Crosses(x, event);
      if (inside == Crosses(x_, event)) continue;
      SendNote(view_.Stream(), event, inside ? NoteEdge::On : NoteEdge::Off);
    }
    grid_.update(Line());
    x_ = x;
    grid_.update(Line());
  }

  PianoRoll& view_;
  NoteGrid& grid_;
  std::optional<int> x_;
};

}  // namespace

std::unique_ptr<Drag> StartAddingNote(PianoRoll& view, QPoint point) {
  const int key = std::clamp(view.Grid().KeyAt(point.y()), 0, kMaxDataByte);
  return std::make_unique<NoteMove>(view, view.NewNote(view.Axis().TickAt(point.x()), key),
                                    std::nullopt, Qt::Horizontal | Qt::Vertical, point, 0);
}

std::unique_ptr<Drag> StartMovingNote(PianoRoll& view, const NoteHit& hit, QPoint point,
                                      bool copy) {
  const EventRecord& note = hit.note.event;
  // HitTest gives no tick before the note's start, so the difference cannot wrap. A copy passes no
  // original, and thus nothing is lifted or deleted.
  return std::make_unique<NoteMove>(view, note, copy ? std::nullopt : std::optional(hit.note),
                                    hit.zone == NoteZone::Start ? Qt::Horizontal : Qt::Vertical,
                                    point, hit.tick - note.Time());
}

std::unique_ptr<Drag> StartResizingNote(PianoRoll& view, const IndexedEvent& note) {
  return std::make_unique<NoteResize>(view, note);
}

std::unique_ptr<Drag> StartScrub(PianoRoll& view, int x) {
  return std::make_unique<Scrub>(view, x);
}

}  // namespace lumarok
