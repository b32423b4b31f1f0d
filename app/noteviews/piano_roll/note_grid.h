#pragma once

#include <optional>

#include "app/shell/engine/song_access.h"
#include "app/views/graph/graph_pane.h"

namespace lumarok {

class PianoRoll;
class PianoRollKeyboard;

// The thirds of a note, which are dragged in time, in key and in length.
enum class NoteZone { Start, Middle, End };

struct NoteHit {
  IndexedEvent note;
  NoteZone zone;
  uint32_t tick;  // The pointer's, or the note's start when that is later.
};

// The rows of keys with the notes on them.
class NoteGrid : public GraphPane {
 public:
  static constexpr int kDurationStatusColumn = 25;

  explicit NoteGrid(PianoRoll& view);

  PianoRollKeyboard& Keys() const { return *keyboard_; }

  ValueAxis Values() const override;
  int RowHeight() const;
  int KeyAt(int y) const { return Top() - y / RowHeight(); }  // May be no MIDI key.
  int TopOf(int key) const { return RowHeight() * (Top() - key); }
  // Thin rows are ruled only by the octave.
  bool ShowsEveryKey() const;

  // How long the note looks: even the shortest can be seen and grabbed.
  uint32_t ShownDuration(const EventRecord& note) const;
  QRect RectOf(const EventRecord& note) const;
  void PaintNote(QPainter& painter, const QRect& rect) const;
  // Leaves that note out of the picture while a drag shows it elsewhere.
  void Lift(std::optional<EventRecord> note) { lifted_ = note; }

  // Up to `thru`, the events that start late enough for a note among them to be shown.
  EventRange EventsReachingView(uint32_t thru) const;
  std::optional<NoteHit> HitTest(QPoint point) const;
  void ShowNoteStatus(uint32_t tick, int key) const;

 private:
  void PaintGraph(QPainter& painter, const QRect& area) override;
  void PaintKeyRules(QPainter& painter, const QRect& area) const;

  void OnPointerMoved(QPoint point) override;
  std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) override;
  void mousePressEvent(QMouseEvent* event) override;
  void EditNoteParams(QPoint point);

  PianoRoll& view_;
  PianoRollKeyboard* keyboard_;
  std::optional<EventRecord> lifted_;
};

// How far before the left edge a note may start and still be shown.
inline constexpr uint32_t kLookBackQuarters = 16;

}  // namespace lumarok
