/*
 * Paints the piano keys beside the note grid and sounds them under the pointer. The rows come from
 * the grid, so keys and notes line up. A press starts a KeyPress, which asks the same grid for the
 * key at the pointer and plays it until the drag ends.
 */
#include "app/noteviews/piano_roll/keyboard.h"

#include <algorithm>
#include <array>

#include <QPainter>

#include "app/noteviews/piano_roll/note_grid.h"
#include "app/noteviews/piano_roll/piano_roll.h"
#include "app/shell/controls/icons.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/music_text.h"
#include "app/views/audition.h"

namespace lumarok {
namespace {

constexpr QPoint kFingerTip = {9, 1};
constexpr std::array kBlackKeys = {1, 3, 6, 8, 10};
constexpr int kPitchClassC = 0;
constexpr int kPitchClassF = 5;

class KeyPress final : public Drag {
 public:
  // Moves at once, so that the press itself sounds: key_ is still empty and differs from every
  // key. Later moves sound only when the key changes.
  KeyPress(const PianoRoll& view, QPoint point) : view_(view) { Move(point); }

  void Move(QPoint point) override {
    const int key = view_.Grid().KeyAt(point.y()) & kMaxDataByte;
    if (std::exchange(key_, key) != key) audition_.Sound(view_.Stream(), view_.NewNote(0, key));
  }
  void Finish(DragEnd, QPoint) override { audition_.Silence(); }

 private:
  const PianoRoll& view_;
  std::optional<int> key_;
  Audition audition_;
};

}  // namespace

PianoRollKeyboard::PianoRollKeyboard(PianoRoll& view, const NoteGrid& grid)
    : DragPane(&view, "NV.4"), view_(view), grid_(grid) {
  setCursor(LoadCursor("FINGER", kFingerTip));
  setFont(view.GetShell().fonts.ui_bold);
}

std::unique_ptr<Drag> PianoRollKeyboard::StartDrag(QPoint point, Qt::KeyboardModifiers) {
  return std::make_unique<KeyPress>(view_, point);
}

void PianoRollKeyboard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen({Qt::black, 0});
  // The pane can reach below key 0, where there is nothing to paint.
  const int lowest = std::max(0, grid_.KeyAt(height()));
  for (int key = grid_.KeyAt(0); key >= lowest; --key) PaintKey(painter, key);
  // A second pass, since a name reaches into the row of the B below, which is painted after its C.
  for (int key = grid_.KeyAt(0); key >= lowest; --key) {
    if (key % kSemitonesPerOctave == kPitchClassC) PaintOctaveName(painter, key);
  }
}

void PianoRollKeyboard::PaintKey(QPainter& painter, int key) const {
  const int pitch_class = key % kSemitonesPerOctave;
  const int top = grid_.TopOf(key);
  const int row = grid_.RowHeight();
  const bool every_key = grid_.ShowsEveryKey();
  // C and F have no black key below them, so a full line parts them from B and E.
  if (pitch_class == kPitchClassC || (every_key && pitch_class == kPitchClassF)) {
    painter.drawLine(0, top + row - 1, width(), top + row - 1);
  } else if (every_key && std::ranges::count(kBlackKeys, pitch_class)) {
    painter.fillRect(0, top, 2 * width() / 3, row - 1, Qt::black);
    // Runs on past the black key to part the white keys on either side of it.
    painter.drawLine(0, top + (row - 1) / 2, width(), top + (row - 1) / 2);
  }
}

// On the line between B and C, where no black key is in its way.
void PianoRollKeyboard::PaintOctaveName(QPainter& painter, int key) const {
  const QString name = NoteName(key, 0, view_.GetShell().settings.base_octave);
  const QFontMetrics metrics = painter.fontMetrics();
  const int line = grid_.TopOf(key) + grid_.RowHeight() - 1;
  const int top = std::max(0, line - metrics.capHeight() / 2);
  painter.fillRect(0, top, metrics.horizontalAdvance(name) + 2, metrics.capHeight(), Qt::white);
  painter.drawText(1, top + metrics.capHeight(), name);
}

}  // namespace lumarok
