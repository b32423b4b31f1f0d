/*
 * Lays out the text above a page's music once, in the constructor, and paints it from the stored
 * lines. Each group of lines is placed at the current bottom and moves it down, so the order of
 * the calls is the order on the page, and the final bottom tells where the music can begin. The
 * print info is held by reference and must outlive the header.
 */
#include "app/noteviews/staff/printing/page_header.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/noteviews/staff/drawing/notation_painter.h"
#include "app/noteviews/staff/staff_settings.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/text/string_table.h"

namespace lumarok::staff {
namespace {

constexpr int kTitlePoints = 24;
constexpr int kTextPoints = 10;
constexpr int kLongestWindowTitle = 80;

}  // namespace

PageHeader::PageHeader(const Shell& shell, const PrintInfo& info, const QRect& area, int page,
                       const QString& window_title)
    : info_(info), area_(area), bottom_(area.top()) {
  // Odd pages have their number on the right and even ones on the left, the outer edges of a bound
  // score.
  AddLines({QString::number(page)}, FontOf(kTextPoints, QFont::Normal),
           page % 2 == 1 ? Qt::AlignRight : Qt::AlignLeft, info.dpi_y / 16);
  if (page == 1) AddSongTexts(shell, window_title);
}

void PageHeader::AddSongTexts(const Shell& shell, const QString& window_title) {
  const Document& song = shell.document;
  const StaffSettings settings = ReadStaffSettings(shell.settings);
  const QFont font = FontOf(kTextPoints, QFont::Normal);
  const int gap = info_.dpi_y / 8;
  QStringList credits = {GetSongAuthor(song), GetSongCopyright(song)};
  if (settings.print_program_text) credits << LoadString(StringId::ProductTitle);
  if (settings.print_window_text) credits << window_title.left(kLongestWindowTitle);

  // A missing title or subtitle takes up neither a line nor a gap, so the text below moves up.
  AddLines({GetSongTitle(song)}, FontOf(kTitlePoints, QFont::DemiBold), Qt::AlignHCenter, gap);
  AddLines({GetSongSubtitle(song)}, font, Qt::AlignHCenter, gap);
  AddLines(credits, font, Qt::AlignRight, gap);
  AddLines({GetSongInstructions(song)}, font, Qt::AlignLeft, gap);
}

void PageHeader::AddLines(const QStringList& texts, const QFont& font, Qt::Alignment alignment,
                          int gap) {
  // Measured for the print device, whose resolution decides how many pixels a line needs.
  const int height = QFontMetrics(font, info_.device).height();
  const int top = bottom_;
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    lines_.push_back({text, font, alignment, QRect(area_.left(), bottom_, area_.width(), height)});
    bottom_ += height;
  }
  if (bottom_ != top) bottom_ += gap;
}

QFont PageHeader::FontOf(int points, QFont::Weight weight) const {
  return ScoreFont(qRound(PointsToPixels(points, info_.dpi_y)), weight);
}

void PageHeader::Draw(QPainter& painter) const {
  for (const Line& line : lines_) {
    painter.setFont(line.font);
    // Text wider than the page area runs past its box instead of being cut or wrapped, which keeps
    // each entry at the one line of height reserved for it.
    painter.drawText(line.box, line.alignment | Qt::TextSingleLine | Qt::TextDontClip, line.text);
  }
}

}  // namespace lumarok::staff
