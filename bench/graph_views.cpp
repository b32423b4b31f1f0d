// Painting and drawing in the Piano Roll, Controllers and Tempo views of a very long track.
#include <algorithm>
#include <string>
#include <utility>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>

#include "app/init/application.h"
#include "app/noteviews/piano_roll/note_grid.h"
#include "app/noteviews/piano_roll/piano_roll.h"
#include "app/noteviews/piano_roll/velocity_pane.h"
#include "app/shell/document/document.h"
#include "app/shell/frame/frame.h"
#include "app/shell/view/view_manager.h"
#include "app/shell/view/view_window.h"
#include "bench/support/figures.h"
#include "bench/support/large_song.h"
#include "bench/support/view_bench.h"

namespace bench {
namespace {

using namespace lumarok;

constexpr uint32_t kNotes = 150'000;
constexpr uint32_t kControllers = 50'000;
constexpr uint32_t kTempos = 2'000;
// In hundredths of a beat per minute, so 60 beats a minute.
constexpr uint16_t kSlowestTempo = 6'000;
constexpr QSize kFrameSize = {1600, 1000};
constexpr double kMaxDragStepMs = 4;
constexpr double kMaxCommitMs = 50;

// Qt tells the button that caused an event from those held down during it. A move has no cause but
// holds the left button; a release is caused by the left button and holds none. The pane has
// handled the event on return, but updates it asked for may still be waiting.
void DeliverMouse(QWidget& pane, QEvent::Type type, QPoint place, Qt::KeyboardModifiers keys = {}) {
  QMouseEvent event(type, place, pane.mapToGlobal(place),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, keys);
  QApplication::sendEvent(&pane, &event);
}

// With the painting that comes of it.
void SendMouse(QWidget& pane, QEvent::Type type, QPoint place, Qt::KeyboardModifiers keys = {}) {
  DeliverMouse(pane, type, place, keys);
  QApplication::processEvents();
}

// Notices a painting of the whole pane. Repainting a view alone skips its opaque graphs.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& pane) : pane_(pane) { pane.installEventFilter(this); }

  // Also resets the mark, so the next call tells only of paintings since this one.
  bool TakePainted() { return std::exchange(painted_, false); }

 private:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      // Adds to the mark rather than setting it, so a later painting of a small part doesn't wipe
      // out a full one.
      painted_ |= static_cast<QPaintEvent*>(event)->rect().contains(pane_.rect());
    }
    // The event goes on to the pane, which must still paint.
    return false;
  }

  const QWidget& pane_;
  bool painted_ = false;
};

// One change every sixteenth note, as a drawn ritardando has them.
void FillTempoMap(const Document& document) {
  const HSEQ sequence = document.CurrentSequence();
  for (uint32_t i = 0; i < kTempos; ++i) {
    // The tempos climb from 6,000 to 15,900 in steps of 100 and then start again. At 480 ticks a
    // beat the changes are 120 ticks apart.
    Require(SEQINSTEMPO(sequence, i * document.Ppq() / 4, kSlowestTempo + i % 100 * 100),
            "filling the tempo map");
  }
  // Once after the last insertion, rather than for each of the changes.
  SEQRECALCTEMPOMAP(sequence);
}

void FillTrack(HSTREAM stream) {
  AppendNotes(stream, kNotes);
  // In 64 bits, because it is multiplied by up to 49,999 below before the division.
  const uint64_t end = SEQSTREAMDUR(stream);
  for (uint32_t i = 0; i < kControllers; ++i) {
    InsertEventAt(stream, kNotes + i,
                  EventRecord::Make(end * i / kControllers, StatusByte(EventKind::Controller),
                                    kModulationController, i % kMaxDataByte));
  }
  // The controllers were put behind the last note, though their times are spread over the whole
  // track. Sorting brings them in among the notes.
  SEQTEMPORALSORT(stream);
  Require(SEQSTREAMLEN(stream) == kNotes + kControllers, "filling the track");
}

// Throws std::bad_cast if the command leaves some other kind of view active. The size is printed
// only after the events are processed, when the window has been maximized.
GraphView& OpenView(Shell& shell, CommandId command) {
  shell.commands.DispatchCommand(command);
  auto& view = dynamic_cast<GraphView&>(*shell.views.ActiveView());
  ViewWindow::Of(&view)->showMaximized();
  QApplication::processEvents();
  PrintHeading(view.windowTitle().toStdString() + ", " + std::to_string(view.width()) + " by " +
               std::to_string(view.height()));
  return view;
}

// Leaves the view in the middle of the song.
void TimeRepaints(GraphView& view) {
  const Document& document = view.GetShell().document;
  const int measures = SEQTICK2MEAS(document.CurrentSequence(), document.End());
  double slowest = 0;
  for (const int measure : {1, measures - 8, measures / 2}) {
    view.ScrollTimeAxis(ScrollCode::Thumb, measure);
    QApplication::processEvents();
    // Made after the painting that the scrolling caused, so that it can't be taken for the repaint
    // being timed.
    PaintWatch watch(view.MainGraph());
    const Cost cost = Measure({.run = [&] {
      view.RepaintAll();
      QApplication::processEvents();
      Require(watch.TakePainted(), "repainting the graph");
    }});
    slowest = std::max(slowest, cost.elapsed);
  }
  PrintFigure("full repaint, slowest place", slowest, "ms", kMaxFrameMs);
}

// Times a single mouse move, with its painting, in a drag that starts at `point`. The press must
// start a drag, or the figure would be that of an idle mouse.
void TimeDragStep(const char* name, GraphPane& pane, QPoint point,
                  Qt::KeyboardModifiers keys = {}) {
  SendMouse(pane, QEvent::MouseButtonPress, point, keys);
  Require(pane.CurrentDrag(), "starting a drag");
  // To and fro, so that it stays in the pane however often it is repeated.
  QPoint step(15, 7);
  // The exchange hands out the step and stores its opposite. From (100, 10) the pointer goes to
  // (115, 17), then back to (100, 10), and so on.
  const Cost cost = Measure({.prepare = [&] { point += std::exchange(step, -step); },
                             .run = [&] { SendMouse(pane, QEvent::MouseMove, point, keys); }});
  // Cancelled, so that the drag leaves no edit behind and the next one can start.
  pane.EndDrag(DragEnd::Cancel);
  PrintFigure(name, cost.elapsed, "ms", kMaxDragStepMs);
}

// A zigzag, so that every column is a change.
void TimeStroke(GraphPane& pane) {
  TimeDragStep("stroke step", pane, {100, 10});
  const Document& document = pane.Owner().GetShell().document;
  const uint32_t changes_before = document.ChangeCount();
  const Cost cost = Measure({
      .prepare =
          [&] {
            SendMouse(pane, QEvent::MouseButtonPress, {0, 0});
            for (int x = 0; x < pane.width(); ++x) {
              // The height goes from 0 to 99 and drops back to 0 at x = 100. The moves are
              // delivered without processing events in between, so the painting waits until the
              // whole stroke is drawn.
              DeliverMouse(pane, QEvent::MouseMove, {x, x % 100});
            }
            QApplication::processEvents();
          },
      .run =
          [&] {
            // Only the release is timed, as it is what commits the stroke, together with the
            // painting that follows.
            SendMouse(pane, QEvent::MouseButtonRelease, {pane.width(), 0});
          },
  });
  // The count taken before the stroke shows that the release really changed the document.
  Require(document.ChangeCount() > changes_before, "committing a stroke");
  PrintFigure("full-width stroke committed", cost.elapsed, "ms", kMaxCommitMs);
}

// Within the last third of a note in view, which changes its duration.
QPoint NoteEnd(const NoteGrid& grid) {
  for (const auto& [index, event] : grid.EventsReachingView(grid.Owner().Axis().RightTime())) {
    const QRect place = grid.RectOf(event);
    const QPoint end(place.right() - 1, place.top());
    // The track holds controllers too, so only notes are tried. The grid's own hit test decides,
    // since a short note may have no end zone at this point, or another note may lie over it.
    const std::optional<NoteHit> hit = event.IsNote() ? grid.HitTest(end) : std::nullopt;
    if (grid.rect().contains(end) && hit && hit->zone == NoteZone::End) return end;
  }
  Require(false, "finding a note to resize");
  return {};
}

void TimePianoRoll(Shell& shell) {
  auto& view = dynamic_cast<PianoRoll&>(OpenView(shell, CommandId::ViewPianoRoll));
  view.SetVelCY(PianoRoll::kMaxVelCY);
  view.Grid().SetTop(kMaxDataByte);
  TimeRepaints(view);
  // The same point serves for three kinds of drag: with Control held it drags a note, without it
  // scrubs, and with the Select tool below it makes a selection.
  TimeDragStep("note drag step", view.Grid(), {100, 0}, Qt::ControlModifier);
  TimeDragStep("note resize step", view.Grid(), NoteEnd(view.Grid()));
  TimeDragStep("scrub step", view.Grid(), {100, 0});
  TimeStroke(view.Velocities());
  view.SetTool(Tool::Select);
  TimeDragStep("selection step", view.Grid(), {100, 0});
  view.CloseView();
}

// The number of notes from the command line is ignored; the track has a fixed size. It is filled
// before the first view opens.
void Run(Application& application, uint32_t /*notes*/) {
  Shell& shell = application.GetShell();
  shell.frame.resize(kFrameSize);
  FillTrack(shell.document.EnsureStream(0));
  FillTempoMap(shell.document);

  TimePianoRoll(shell);
  for (const CommandId command : {CommandId::ViewControllers, CommandId::ViewTempo}) {
    GraphView& view = OpenView(shell, command);
    TimeRepaints(view);
    // The stroke that follows has to draw in the main graph, whereas the Piano Roll's is drawn in
    // the velocity pane.
    view.SetTool(Tool::Pencil);
    TimeStroke(view.MainGraph());
    view.CloseView();
  }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::MeasureProgram(argc, argv, bench::Run);
}
