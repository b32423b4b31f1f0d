// The Staff view in a large song: a screen of 16 staves, and the pagination of printed music.
#include <algorithm>

#include <QImage>
#include <QPainter>
#include <fmt/format.h>

#include "app/noteviews/staff/drawing/notation_painter.h"
#include "app/noteviews/staff/printing/score_pages.h"
#include "app/noteviews/staff/staff_settings.h"
#include "app/noteviews/staff/staff_view_state.h"
#include "app/shell/document/song_files.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"
#include "bench/support/offscreen_program.h"

namespace bench {
namespace {

using namespace lumarok;
using namespace lumarok::staff;

constexpr double kMaxScreenMs = 16;
constexpr double kMaxGrowthPerPage = 1.3;
constexpr QSize kScreen(1920, 1350);
constexpr int kScreenDpi = 96;
constexpr int kPlaces = 20;
constexpr int kPaperDpi = 600;
// 11 by 8 inches at 600 dots per inch, which is 6600 by 4800 dots.
constexpr QSize kLandscapePaper(11 * kPaperDpi, 8 * kPaperDpi);

// Replaces the document's sequence with a new large song and builds a score from its first tracks,
// until the score has at least `staves` staves.
Score InstallSong(Shell& shell, SongSize size, int staves) {
  // The views hear of the closing while the old sequence still exists. It is destroyed only after
  // the new one has taken its place.
  shell.views.BroadcastViewNotify({ChangeCode::DocumentClosing});
  SEQDESTROYSEQ(shell.files.SetDocumentSequence(MakeLargeSong(size), {}));
  Score score{shell.document};
  for (int track = 0; score.staves.StaffCount() < staves; ++track) {
    score.staves.Append(ProposeStaves(track, shell.document.StreamOf(track), kMiddleC));
  }
  return score;
}

void MeasureScreen(Shell& shell, uint32_t notes) {
  const int points = ReadStaffSettings(shell.settings).point_size;
  StaffViewState state(InstallSong(shell, {notes}, kMaxStaves),
                       MetricsAt(*shell.fonts.music, points, kScreenDpi));
  state.pane_size = kScreen;
  QImage screen(kScreen, QImage::Format_RGB32);
  const auto paint = [&] {
    QPainter painter(&screen);
    painter.setClipRect(screen.rect());
    painter.fillRect(screen.rect(), Qt::white);
    // Moves the drawing by the scroll offset, so that the visible part of the engraving lands on
    // the screen image.
    painter.translate(-state.Scroll());
    NotationPainter(painter, state.window.metrics).Paint(state.engraving);
  };

  double rebuilding = 0;
  double both = 0;
  for (int place = 0; place < kPlaces; ++place) {
    // Places run from 0 to 19 twentieths of the song, so the last one still has music after it.
    // Dividing before multiplying keeps the product from exceeding the song's length.
    state.start = {
        StartOfMeasureAt(state.score.Sequence(), shell.document.End() / kPlaces * place)};
    const double rebuild = Measure({.run = [&] { state.Rebuild(); }}).elapsed;
    // An empty screen would be quick to build and paint, and its time would mean nothing.
    Require(!state.engraving.heads.empty(), "writing notes");
    rebuilding = std::max(rebuilding, rebuild);
    // Takes the worst sum, not the sum of the worst. Places that cost 6 + 2 and 3 + 7 ms give 10
    // ms here, not 13, while `rebuilding` gives 6.
    both = std::max(both, rebuild + Measure({.run = paint}).elapsed);
  }
  PrintHeading(
      fmt::format("16 staves in a song of {} notes, at the worst of {} places", notes, kPlaces));
  PrintFigure("Rebuild", rebuilding, "ms");
  PrintFigure("Rebuild and paint", both, "ms", kMaxScreenMs);
}

double MillisecondsPerPage(Shell& shell, uint32_t notes) {
  const Score score = InstallSong(shell, {notes, 1}, 1);
  QImage device(1, 1, QImage::Format_RGB32);
  int pages = 0;
  const Cost cost = Measure({.run = [&] {
    ScorePages source(shell, score, {});
    // The device is a single pixel because only the pagination is wanted. The paper size and
    // resolution are passed beside it.
    source.Begin({kLandscapePaper, kPaperDpi, kPaperDpi, &device});
    pages = source.PageCount();
  }});
  // Also guards the division by `pages` below.
  Require(pages > 0, "paginating");
  PrintFigure(fmt::format("{} notes on {} pages", notes, pages), cost.elapsed, "ms");
  return cost.elapsed / pages;
}

void MeasureStaff(Application& program, uint32_t notes) {
  Shell& shell = program.GetShell();
  MeasureScreen(shell, notes);
  PrintHeading("Pagination of a grand staff");
  // The songs differ tenfold in length, but the figures are per page. A ratio near 1 means that a
  // page costs the same however long the song is.
  const double short_song = MillisecondsPerPage(shell, notes / 100);
  const double long_song = MillisecondsPerPage(shell, notes / 10);
  PrintFigure("Time for a page, long song to short", long_song / short_song, "x",
              kMaxGrowthPerPage);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::MeasureProgram(argc, argv, bench::MeasureStaff);
}
