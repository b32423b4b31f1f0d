#pragma once

#include <optional>

#include "app/noteviews/staff/editing/drag_context.h"
#include "app/views/audition.h"
#include "app/views/graph/drag_pane.h"

namespace lumarok::staff {

// Moves a note, or places a new one. The note is shown and heard wherever it would land.
class NoteDrag : public Drag {
 public:
  enum class Purpose { Move, Insert };

  // `pressed` is where the button went down, and `start` what is there. A note there becomes the
  // insert value.
  NoteDrag(const DragContext& context, QWidget& pane, Purpose purpose, const StaffHit& start,
           QPoint pressed);

  void Move(QPoint point) override;
  void Finish(DragEnd end, QPoint point) override;
  void Paint(QPainter& painter) const override;

  void ToggleChromatic();
  // After the insert value or the snap has changed.
  void RefreshPreview();
  // The note that is being moved.
  std::optional<NoteId> Highlight() const;

 private:
  StaffHit TargetAt(QPoint point);
  void ShowPreview(const StaffHit& target);
  void Drop(StaffHit target);

  const DragContext& context_;
  QWidget& pane_;
  const Purpose purpose_;
  std::optional<StaffHit> source_;  // The note that was pressed.
  QPoint grip_;  // From the pointer to the notehead, where the pointer could not be put on that.
  QPoint pointer_;
  // Until it has, a note stays as it is, off the grid and with its own accidental.
  bool has_left_source_ = false;
  Pitches pitches_ = Pitches::Diatonic;
  StaffHit target_{HitKind::NoPitch};
  Audition audition_;
};

}  // namespace lumarok::staff
