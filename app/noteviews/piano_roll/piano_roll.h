#pragma once

#include "app/views/graph/track_graph_view.h"

namespace lumarok {

class Editor;
class NoteGrid;
class VelocityPane;
class VelocitySplitter;

// The notes of one track as bars on a grid of keys, with their velocities below.
class PianoRoll : public TrackGraphView {
 public:
  static constexpr int kMaxVelCY = kMaxDataByte + 1;

  PianoRoll(Editor& editor, int track);

  NoteGrid& Grid() const { return *grid_; }
  VelocityPane& Velocities() const { return *velocities_; }

  // A note with the duration, velocity and channel of the one that was last edited.
  EventRecord NewNote(uint32_t tick, int key) const;
  void TakeDefaultsFrom(const EventRecord& note) { default_note_ = note; }

  uint32_t Snap(uint32_t tick) const override;
  // One tick short of whole steps, so that the note ends before the next one starts.
  uint32_t SnapDuration(uint32_t ticks) const;
  bool Snaps() const { return snap_amount_ > 1; }
  bool SelectsUpToPointer() const override { return true; }

  // The height that the user wants for the velocity pane. The window may allow less.
  int VelCY() const { return vel_cy_; }
  void SetVelCY(int height);
  // Where the splitter would be with that height.
  QRect SplitterPlace(int vel_cy) const;

  // The song has changed under this view's own hands.
  void AnnounceEdit();
  void OnChange(const ViewNotify& change) override;

 private:
  int VelocityAreaHeight(int vel_cy) const;
  int SplitterHeight() const;
  int HeightBelowGraph() const override;
  void LayOut() override;

  QCursor ToolCursor() const override { return Qt::ArrowCursor; }
  void OnScrollKeyRefused() override {}
  void keyPressEvent(QKeyEvent* event) override;
  void ChooseSnapAmount();

  NoteGrid* grid_;
  VelocityPane* velocities_;
  VelocitySplitter* splitter_;
  QAbstractButton* snap_button_;
  EventRecord default_note_;
  int vel_cy_;
  uint32_t snap_amount_;
};

// Also fills in the hook of the DOS view keys.
void AddPianoRoll(Editor& editor);

}  // namespace lumarok
