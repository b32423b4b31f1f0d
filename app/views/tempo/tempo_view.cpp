/*
 * Opens the tempo window and keeps its graph scrolled to the tempo that matters: the one at Now
 * for a new document, or the one at the place of a tempo change. Notifications are sorted here
 * first, and only some go on to the base view.
 */
#include "app/views/tempo/tempo_view.h"

#include "app/edit/editor.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"
#include "app/views/tempo/tempo_graph.h"

namespace lumarok {
namespace {

// In hundredths of a beat per minute for each pixel.
constexpr int kYresSteps[] = {1, 10, 50, 100};

constexpr GraphKind kTempoKind = {
    .view = {CommandId::ViewTempo, "TEMPO.1", "Tempo View", "TmpoView"},
    .section = "Tempo View",
    .ruler_name = "TEMPO.3",
    .yres_steps = kYresSteps,
    .default_yres = 100,
};

void OpenTempoView(Editor& editor) {
  Shell& shell = editor.shell;
  // The cast below holds because the view handed over here is a TempoView.
  View& view = shell.views.CreateViewWindow(std::make_unique<TempoView>(editor));
  static_cast<TempoView&>(view).CentreTempoView(shell.document.Now());
}

}  // namespace

TempoView::TempoView(Editor& editor)
    : GraphView(editor.shell, kTempoKind), graph_(new TempoGraph(*this, editor.undo)) {
  AddGraph(graph_);
}

void TempoView::CentreTempoView(uint32_t tick) {
  const int tempo = SEQGETTEMPO(shell_.document.CurrentSequence(), tick);
  const ValueAxis values = graph_->Values();
  // Half the span above the tempo, rounded down to a whole unit: span 10000, tempo 12050 and unit
  // 100 give 17000.
  const int centred = (values.span / 2 + tempo) / values.unit * values.unit;
  // When the whole axis fits, there is nothing to centre and the top is the maximum.
  graph_->SetTop(values.span < values.max ? centred : values.max);
}

void TempoView::OnChange(const ViewNotify& change) {
  using enum ChangeCode;
  switch (change.code) {
    case Tempos:
      // A negative tick names no place, so the tempo at the end of time is used.
      CentreTempoView(change.tick < 0 ? kMaxTime : change.tick);
      break;
    case NewDocument:
      CentreTempoView(shell_.document.Now());
      break;
    case DocumentClosing:
      // Returns without passing the news to GraphView.
      return CancelMode();
    case Meters:
    case Selection:
    case Colors:
    case NowMoved:
    case Timebase:
      break;
    default:
      return;
  }
  GraphView::OnChange(change);
}

void AddTempoView(Editor& editor) {
  editor.shell.views.AddSingleton(kTempoKind.view, [&editor] { OpenTempoView(editor); });
}

}  // namespace lumarok
