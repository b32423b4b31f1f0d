/*
 * Divides a score into pages of systems and draws them on request. Begin must come first, as it
 * sets the page area, the metrics and the last measure that layout depends on. Pages are laid out
 * in order and only as far as asked, because each starts at the measure where the one before
 * stopped. Just the position and measures of each system are kept; drawing builds its contents
 * again.
 */
#include "app/noteviews/staff/printing/score_pages.h"

#include <algorithm>

#include <QPainter>

#include "app/noteviews/staff/drawing/notation_painter.h"
#include "app/noteviews/staff/layout/system_engraving.h"
#include "app/noteviews/staff/model/measure_reader.h"
#include "app/noteviews/staff/printing/page_header.h"
#include "app/noteviews/staff/printing/rastral_size.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/status_line.h"

namespace lumarok::staff {
namespace {

constexpr int kSpacesBetweenSystems = 5;

// The last notes may be tied, or rounded, into measures after the one in which they start.
int LastMeasureToPrint(const Score& score) {
  int last = SEQTICK2MEAS(score.Sequence(), score.song.End());
  while (last < UINT16_MAX && MeasureReader(score, last + 1).ReadNext().HasNotes()) ++last;
  return last;
}

}  // namespace

ScorePages::ScorePages(Shell& shell, Score score, QString window_title)
    : shell_(shell), score_(std::move(score)), window_title_(std::move(window_title)) {}

bool ScorePages::Begin(const PrintInfo& info) {
  info_ = info;
  // Half an inch of margin on every side: 300 pixels at 600 dots per inch.
  area_ = QRect(QPoint(), info.page) - (QMargins() + info.dpi_y / 2);
  metrics_ = MetricsAt(*shell_.fonts.music, StaffPrintPoints(RastralSizePrint(shell_.settings)),
                       info.dpi_y);
  last_measure_ = LastMeasureToPrint(score_);
  return true;
}

int ScorePages::PageCount() {
  // Counting lays out every remaining page, and it ends at the first page that does not exist,
  // whether the music has run out or the layout has failed.
  for (int page = 1; PageExists(page); ++page) {
    shell_.status.MsgLine(QString("Paginating...%1...").arg(page));
  }
  shell_.status.MsgLine();
  return static_cast<int>(pages_.size());
}

bool ScorePages::PageExists(int page) {
  // A failure is remembered, so later requests do not repeat the layout or its message. Pages
  // finished before it can still be drawn.
  while (page > std::ssize(pages_) && next_measure_ <= last_measure_ && !has_failed_) {
    has_failed_ = true;  // Already while the message is up, when the preview may ask again.
    if (std::optional<Page> next = LayOutNextPage()) {
      pages_.push_back(std::move(*next));
      has_failed_ = false;
    }
  }
  return page >= 1 && page <= std::ssize(pages_);
}

MeasureWindow ScorePages::BuildSystem(int first_measure) const {
  return BuildMeasureWindow(score_, *metrics_, {MeasureStart(score_.Sequence(), first_measure)},
                            area_.width());
}

auto ScorePages::LayOutNextPage() -> std::optional<Page> {
  const int number = static_cast<int>(pages_.size()) + 1;
  const int height = score_.staves.StaffCount() * StaffDistance(*metrics_);
  Page page;
  // The header is built here only for its bottom edge. The first page carries the song's texts and
  // may therefore hold fewer systems than the others. A system needs its own height to fit, but
  // not the gap below it.
  for (int top = PageHeader(shell_, info_, area_, number, window_title_).Bottom();
       top + height <= area_.top() + area_.height() && next_measure_ <= last_measure_;
       top += height + kSpacesBetweenSystems * metrics_->space) {
    // The window's last measure is not counted as fitting, so a window of five gives a system of
    // four.
    const size_t fitting = BuildSystem(next_measure_).measures.size() - 1;
    if (fitting == 0) {
      ErrorBox(QString("Measure %1 is too wide to fit on a line.  Try smaller rastral size or "
                       "landscape orientation.")
                   .arg(next_measure_));
      return std::nullopt;
    }
    // Keeps the system from running past the end: from measure 10 with 12 as the last, it takes at
    // most three.
    const size_t measures = std::min<size_t>(fitting, last_measure_ - next_measure_ + 1);
    page.push_back({top, next_measure_, measures});
    next_measure_ += static_cast<int>(measures);
  }
  // PageExists calls this only while measures remain, so an empty page means that not even one
  // system had the height it needs.
  if (page.empty()) {
    ErrorBox(QString("At this rastral size, %1 staves cannot fit on a page.  Try fewer staves, "
                     "smaller rastral size, or portrait orientation.")
                 .arg(score_.staves.StaffCount()));
    return std::nullopt;
  }
  return page;
}

void ScorePages::DrawPage(QPainter& painter, int page) {
  if (!PageExists(page)) return;
  PageHeader(shell_, info_, area_, page, window_title_).Draw(painter);
  for (const System& system : pages_[page - 1]) {
    MeasureWindow window = BuildSystem(system.first_measure);
    // Drops the measures beyond those that layout gave to this system; they would otherwise be
    // printed here and again in the next one.
    window.measures.resize(std::min(window.measures.size(), system.measures));
    // On paper the staff lines stop at the last measure's barline, not at the margin.
    window.width = window.measures.back().Right() - metrics_->head / 2 - window.scroll_x;
    painter.save();
    // Taking off the scroll position puts the window's left edge on the margin.
    painter.translate(area_.left() - window.scroll_x, system.top);
    NotationPainter(painter, *metrics_)
        .Paint(EngraveSystem(score_, window, MeasureNumbers::AtSystemStart));
    painter.restore();
  }
}

// A new size reaches the metrics only when Begin runs again.
bool ScorePages::Configure(QWidget* owner) {
  return RunStaffPrintConfigDialog(shell_, owner);
}

}  // namespace lumarok::staff
