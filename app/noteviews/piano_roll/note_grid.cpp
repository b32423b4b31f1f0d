/*
 * Draws a track's notes as bars on rows of keys and turns presses on them into drags or a dialog.
 * Painting and hit testing share one geometry: the view's time axis gives x, Top() and RowHeight()
 * give y, and ShownDuration gives the length. Both walk EventsReachingView, which begins before
 * the left edge so that notes already running there are found. In StartDrag the tool, the third of
 * the note and the Ctrl key choose the drag, while the right button goes to the parameters dialog
 * instead.
 */
#include "app/noteviews/piano_roll/note_grid.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "app/noteviews/note_parameters_dialog.h"
#include "app/noteviews/piano_roll/keyboard.h"
#include "app/noteviews/piano_roll/note_drags.h"
#include "app/noteviews/piano_roll/note_edits.h"
#include "app/noteviews/piano_roll/piano_roll.h"
#include "app/noteviews/pointer_status.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/colors.h"
#include "app/shell/text/music_text.h"
#include "app/views/graph/select_drag.h"
#include "app/views/graph/time_ruler.h"

namespace lumarok {
namespace {

constexpr int kFirstTopKey = 72;
constexpr int kFirstThinYres = 4;
// At 480 ticks per quarter, a note looks at least 60 ticks long.
constexpr int kShortestShownPerQuarter = 8;
constexpr int kLeastBevelledHeight = 6;

// There is a rule for every key, and in full colour they would hide the notes. A translucent pen
// would do the same, but draws many times slower.
QColor Faded(const QColor& color, const QColor& background) {
  // Two parts of background to one of the colour: 30 on 240 gives 170.
  const auto mix = [](int own, int behind) { return (own + 2 * behind) / 3; };
  return {mix(color.red(), background.red()), mix(color.green(), background.green()),
          mix(color.blue(), background.blue())};
}

}  // namespace

NoteGrid::NoteGrid(PianoRoll& view)
    : GraphPane(view, "NV.2", kFirstTopKey),
      view_(view),
      keyboard_(new PianoRollKeyboard(view, *this)) {
  SetScale(keyboard_);
}

// ---- Geometry

ValueAxis NoteGrid::Values() const {
  return {.top = Top(), .max = kMaxDataByte, .span = height() / RowHeight()};
}

int NoteGrid::RowHeight() const {
  // KeyAt divides by this, so a text line has to be at least as many pixels high as the largest
  // Yres.
  return shell_.fonts.line_height / view_.Yres();
}

bool NoteGrid::ShowsEveryKey() const {
  return view_.Yres() < kFirstThinYres;
}

uint32_t NoteGrid::ShownDuration(const EventRecord& note) const {
  return std::max<uint32_t>(note.duration, shell_.document.Ppq() / kShortestShownPerQuarter);
}

QRect NoteGrid::RectOf(const EventRecord& note) const {
  const TimeAxis time = view_.Axis();
  // The height is a pixel short of the row, which leaves the rule along the row's lower edge in
  // sight.
  return {time.XOf(note.Time()), TopOf(note.data1), std::max(1, time.WidthOf(ShownDuration(note))),
          std::max(1, RowHeight() - 1)};
}

EventRange NoteGrid::EventsReachingView(uint32_t thru) const {
  const TimeAxis time = view_.Axis();
  // Limited to left_time so that the subtraction cannot wrap: at 120 ticks per quarter, a left
  // edge at 5000 searches from 3080 and one at 1000 from 0.
  const uint32_t look_back = std::min(time.left_time, kLookBackQuarters * time.ppq);
  return EventsBetween(view_.Stream(), time.left_time - look_back, thru);
}

std::optional<NoteHit> NoteGrid::HitTest(QPoint point) const {
  const TimeAxis time = view_.Axis();
  const int key = KeyAt(point.y());
  for (const IndexedEvent& found : EventsReachingView(time.RightTime() - 1)) {
    if (!found.event.IsNote() || found.event.data1 != key) continue;
    const uint32_t start = found.event.Time();
    const uint32_t length = ShownDuration(found.event);
    if (point.x() < time.XOf(start) || point.x() > time.XOf(start + length)) continue;

    // The test above is in pixels, and a pixel can stand for a tick before the start. The tick is
    // raised because StartMovingNote subtracts the start from it.
    const uint32_t tick = std::max(time.TickAt(point.x()), start);
    // A note at 480 with a shown length of 120 is Start up to 520, Middle up to 560 and End after
    // that.
    if (tick > start + 2 * length / 3) return NoteHit{found, NoteZone::End, tick};
    return NoteHit{found, tick > start + length / 3 ? NoteZone::Middle : NoteZone::Start, tick};
  }
  return std::nullopt;
}

// ---- Painting

void NoteGrid::PaintGraph(QPainter& painter, const QRect& area) {
  PaintKeyRules(painter, area);
  const int highest = KeyAt(area.top());
  const int lowest = KeyAt(area.bottom());
  // A copy, since it is emptied at the first match and lifted_ has to last for later paints.
  std::optional<EventRecord> lifted = lifted_;
  for (const auto& [index, event] : EventsReachingView(view_.Axis().LastTickAt(area.right()))) {
    if (!event.IsNote() || event.data1 < lowest || event.data1 > highest) continue;
    if (event == lifted) {
      lifted.reset();  // Its double stays.
    } else if (const QRect rect = RectOf(event); rect.intersects(area)) {
      PaintNote(painter, rect);
    }
  }
}

void NoteGrid::PaintKeyRules(QPainter& painter, const QRect& area) const {
  const QPen octave_pen = shell_.colors.GetMajorRulesPen();
  const QPen key_pen(Faded(shell_.colors.ColorOf(ScreenElement::Rules),
                           shell_.colors.ColorOf(ScreenElement::WindowBackground)),
                     0);
  for (int key = KeyAt(area.top()); key >= std::max(0, KeyAt(area.bottom())); --key) {
    const bool octave = key % kSemitonesPerOctave == 0;
    if (!octave && !ShowsEveryKey()) continue;
    const int y = TopOf(key) + RowHeight() - 1;
    painter.setPen(octave ? octave_pen : key_pen);
    painter.drawLine(0, y, width(), y);
  }
}

void NoteGrid::PaintNote(QPainter& painter, const QRect& rect) const {
  const QColor color = shell_.colors.ColorOf(ScreenElement::Values);
  QRect face = rect - QMargins(1, 1, 1, 1);
  // The layers go from back to front, and each leaves an edge of the one before: a black outline,
  // then dark, light and the colour. The light one stops a pixel short at the right and bottom,
  // where the dark remains as a shadow.
  painter.fillRect(rect, Qt::black);
  if (face.isEmpty()) return;
  if (rect.height() >= kLeastBevelledHeight && face.width() > 2) {
    painter.fillRect(face, palette().dark());
    painter.fillRect(face - QMargins(0, 0, 1, 1), palette().light());
    face -= QMargins(1, 1, 1, 1);
  }
  painter.fillRect(face, color);
}

// ---- The pointer

void NoteGrid::ShowNoteStatus(uint32_t tick, int key) const {
  view_.Ruler().ShowStatus(PointerStatusText(shell_, view_.Stream(), std::min(tick, kMaxTime),
                                             std::clamp(key, 0, kMaxDataByte)));
}

void NoteGrid::OnPointerMoved(QPoint point) {
  // A drag writes its own status, which this would overwrite.
  if (!CurrentDrag()) ShowNoteStatus(view_.Axis().TickAt(point.x()), KeyAt(point.y()));
}

std::unique_ptr<Drag> NoteGrid::StartDrag(QPoint point, Qt::KeyboardModifiers keys) {
  if (view_.CurrentTool() == Tool::Select) return StartSelecting(view_, point, keys);

  const bool control = keys & Qt::ControlModifier;
  const std::optional<NoteHit> hit = HitTest(point);
  if (!hit) return control ? StartAddingNote(view_, point) : StartScrub(view_, point.x());
  if (hit->zone != NoteZone::End) return StartMovingNote(view_, *hit, point, /*copy=*/control);
  // NoteResize shows only the duration, so the position is written once here, while no drag is
  // current yet.
  OnPointerMoved(point);
  return StartResizingNote(view_, hit->note);
}

void NoteGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return GraphPane::mousePressEvent(event);
  // Comes first, so that a half-made resize is taken back before the note is looked up.
  EndDrag(DragEnd::Cancel);
  EditNoteParams(event->pos());
}

void NoteGrid::EditNoteParams(QPoint point) {
  const std::optional<NoteHit> hit = HitTest(point);
  if (!hit) return MessageBeep();
  const EventRecord& old_note = hit->note.event;
  const int signature =
      TrackKeySignatureAt(shell_.document.CurrentSequence(), view_.Stream(), old_note.Time());
  const std::optional<EventRecord> note =
      RunNoteParametersDialog(shell_, view_, old_note, signature);
  const HSTREAM stream = view_.Stream();
  // The track may have changed while the dialog was open, so the index from the hit is checked
  // again, and nothing is written when the note is gone.
  const std::optional<uint32_t> index = Relocate(stream, hit->note);
  if (!note || !index) return;

  // With the same start the events stay in order and the record can be overwritten; otherwise the
  // note has to move to another place in the track.
  if (note->Time() == old_note.Time()) {
    PutEventAt(stream, *index, *note);
  } else {
    InsertNoteInPlaceOf(stream, SEQEVTATTIMEGT(stream, note->Time()), *note, index);
  }
  view_.TakeDefaultsFrom(old_note);
  view_.AnnounceEdit();
}

}  // namespace lumarok
