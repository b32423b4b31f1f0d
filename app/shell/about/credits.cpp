/*
 * Covers the program's frame with a picture of itself cut into shuffled tiles, and draws the
 * credits in a box over the middle. The Credits dialog takes its picture and its tile order once,
 * when it is built, so that each repaint shows the same scene. ShowCreditsEffect returns when the
 * dialog has closed.
 */
#include "app/shell/about/credits.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include "app/shell/dialogs/modal.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"

namespace lumarok {
namespace {

constexpr char kCredits[] =
    "Built by the engineers of Corvenna Systems,\n"
    "with thanks to the testers who played it first.";
constexpr int kTilesPerSide = 10;
constexpr int kTiles = kTilesPerSide * kTilesPerSide;
constexpr int kSwaps = 100;
constexpr int kBoxLines = 4;
constexpr std::chrono::seconds kLongestDisplay(10);

// For each place, the tile that is shown there.
std::array<int, kTiles> ScrambledTiles() {
  // Swaps keep each tile in the array exactly once. Two hundred random draws from 100 places miss
  // about 13 of them, so some tiles tend to stay where they were.
  std::array<int, kTiles> tiles;
  std::iota(tiles.begin(), tiles.end(), 0);
  QRandomGenerator& random = *QRandomGenerator::global();
  for (int swap = 0; swap < kSwaps; ++swap) {
    std::swap(tiles[random.bounded(kTiles)], tiles[random.bounded(kTiles)]);
  }
  return tiles;
}

QRect TileRect(int tile, const QSize& whole) {
  // Tiles run row by row: in an area of 805 by 600 a tile is 80 by 60, and tile 23 lies at (240,
  // 120). The remainder, here 5 pixels at the right, belongs to no tile; paintEvent fills it by
  // drawing the whole picture first.
  const QSize size(whole.width() / kTilesPerSide, whole.height() / kTilesPerSide);
  return {QPoint(tile % kTilesPerSide * size.width(), tile / kTilesPerSide * size.height()), size};
}

class Credits : public QDialog {
 public:
  Credits(Shell& shell, QWidget& box) : fonts_(shell.fonts), picture_(shell.frame.grab()) {
    const QRect area = shell.frame.geometry();
    // The box is a window of its own and so is not in the frame's grab; it is painted in at its
    // place relative to the frame.
    QPainter(&picture_).drawPixmap(box.geometry().topLeft() - area.topLeft(), box.grab());
    setWindowFlag(Qt::FramelessWindowHint);
    SetUpDialog(*this, "Credits", {}, &box);
    setGeometry(area);
    QTimer::singleShot(kLongestDisplay, this, &QDialog::accept);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) accept();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
    // The source rectangle counts the pixmap's own pixels, the target logical ones: at a ratio of
    // 1.5, x = 240 becomes 360.
    const qreal scale = picture_.devicePixelRatio();
    for (int place = 0; place < kTiles; ++place) {
      const QRectF source = TileRect(tiles_[place], size());
      painter.drawPixmap(TileRect(place, size()), picture_,
                         QRectF(source.topLeft() * scale, source.size() * scale));
    }
    PaintCredits(painter);
  }

 private:
  void PaintCredits(QPainter& painter) const {
    QRect box(0, 0, width() * 3 / 4, kBoxLines * fonts_.line_height);
    box.moveCenter(rect().center());
    painter.setBrush(palette().button());
    painter.drawRect(box - (QMargins() + 1));

    QFont font = fonts_.ui_bold;
    font.setLetterSpacing(QFont::AbsoluteSpacing, fonts_.char_width / 4.0);
    painter.setFont(font);
    const QRect text = box.adjusted(0, fonts_.line_height, 0, 0);
    // The light text lies above and to the left of the dark, by at least 2 pixels, so that the
    // relief still shows with a small font.
    const QPoint relief(std::max(fonts_.char_width / 8, 2), std::max(fonts_.line_height / 8, 2));
    constexpr int kFlags = Qt::AlignHCenter | Qt::TextWordWrap;
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(text, kFlags, kCredits);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(text.translated(-relief), kFlags, kCredits);
  }

  const Fonts& fonts_;
  QPixmap picture_;
  const std::array<int, kTiles> tiles_ = ScrambledTiles();
};

}  // namespace

void ShowCreditsEffect(Shell& shell, QWidget& box) {
  Credits credits(shell, box);
  RunModal(credits);
}

}  // namespace lumarok
