#pragma once

#include "app/views/graph/drag_pane.h"

namespace lumarok {

class NoteGrid;
class PianoRoll;

// The scale of the note grid, on which notes can be played.
class PianoRollKeyboard : public DragPane {
 public:
  PianoRollKeyboard(PianoRoll& view, const NoteGrid& grid);

 private:
  std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) override;
  void paintEvent(QPaintEvent* event) override;
  void PaintKey(QPainter& painter, int key) const;
  void PaintOctaveName(QPainter& painter, int key) const;

  PianoRoll& view_;
  const NoteGrid& grid_;
};

}  // namespace lumarok
