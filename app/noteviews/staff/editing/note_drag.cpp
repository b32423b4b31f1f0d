/*
 * Carries a note under the pointer, from press to drop, with a preview that is drawn and sounded.
 * Move and RefreshPreview ask TargetAt for the landing place and hand it to ShowPreview, which
 * stores it for Paint. The song stays unchanged until Finish, which deletes the source or passes
 * the final place to Drop. Purpose::Move needs a start of kind Note, since source_ is then
 * dereferenced without a test.
 */
#include "app/noteviews/staff/editing/note_drag.h"

#include <QPainter>

#include "app/noteviews/staff/drawing/notation_painter.h"
#include "app/noteviews/staff/editing/note_edits.h"
#include "app/noteviews/staff/layout/staff_engraver.h"
#include "app/shell/controls/pointer.h"

namespace lumarok::staff {
namespace {

bool IsSamePlace(const StaffHit& a, const StaffHit& b) {
  // Two places without a key count as the same, whatever the reason, so moving between them does
  // not renew the preview.
  if (!a.HasKey() || !b.HasKey()) return a.HasKey() == b.HasKey();
  return a.staff == b.staff && a.time == b.time && a.key == b.key;
}

std::vector<Mark> EngravePreview(const StaffViewState& state, const StaffHit& target) {
  const StaffMetrics& metrics = state.window.metrics;
  const int value = state.insert.Symbol();
  const int step = target.written.step;
  // The target's point is the middle of the head in pane coordinates; the engraver wants the left
  // edge in layout coordinates.
  const int x = target.point.x() + state.window.scroll_x - metrics.head / 2;

  std::vector<Mark> marks;
  StaffEngraver engraver(metrics, state.window.staves[target.staff], marks);
  const int right = static_cast<int>(engraver.AddHead(x, step, value).right());
  // An implied natural is left bare, but any other accidental is shown even when the key signature
  // implies it.
  if (!target.written.implied || target.written.accidental != Accidental::Natural) {
    engraver.AddAccidental(x, target.written);
  }
  if (IsDotted(value)) engraver.AddDot(right, engraver.StepY(step));
  engraver.AddFreeStem(x, step, step, value, /*up=*/true);
  // A length that needs several symbols shows the longest one that fits, and a short tie stub
  // stands for the rest: 5 units appear as 4 with a tie.
  if (value != state.insert.units) {
    engraver.AddTie(right, right + 3 * metrics.head / 2, step, /*above=*/false);
  }
  return marks;
}

}  // namespace

NoteDrag::NoteDrag(const DragContext& context, QWidget& pane, Purpose purpose,
                   const StaffHit& start, QPoint pressed)
    : context_(context), pane_(pane), purpose_(purpose), pointer_(pressed) {
  if (start.kind == HitKind::Note) {
    source_ = start;
    // This must come before ShowPreview, which draws and sounds the insert value.
    AdoptNoteAsInsertValue(context.state, start.staff, start.event);
    context.show_insert_value();
    if (MovePointer(pane.mapToGlobal(pressed), start.point - pressed)) pointer_ = start.point;
    // Zero once the pointer has been put on the head. Otherwise, a press at (100, 50) for a head
    // at (103, 48) leaves (3, -2), which TargetAt adds to each later point.
    grip_ = start.point - pointer_;
  }
  ShowPreview(start);
}

StaffHit NoteDrag::TargetAt(QPoint point) {
  const StaffHit target = PositionAt(context_.state, point + grip_, pitches_);
  if (!source_) return target;
  // The source's own point goes through the same snapping, so an off-grid note is not taken as
  // moved at the first twitch. Once set, the flag stays set, even if the pointer returns.
  has_left_source_ |= !IsSamePlace(target, PositionAt(context_.state, source_->point, pitches_));
  return has_left_source_ ? target : *source_;
}

void NoteDrag::Move(QPoint point) {
  pointer_ = point;
  const StaffHit target = TargetAt(point);
  if (!IsSamePlace(target, target_)) ShowPreview(target);
  if (target.HasKey()) {
    pane_.unsetCursor();
  } else {
    pane_.setCursor(Qt::ForbiddenCursor);
  }
}

void NoteDrag::ToggleChromatic() {
  // The preview does not follow by itself; the new mode counts from the next Move or
  // RefreshPreview.
  pitches_ = pitches_ == Pitches::Diatonic ? Pitches::Chromatic : Pitches::Diatonic;
}

void NoteDrag::RefreshPreview() {
  ShowPreview(TargetAt(pointer_));
}

void NoteDrag::ShowPreview(const StaffHit& target) {
  // Silencing comes before the key test, so the last tone also stops when the pointer goes where
  // no note can land.
  audition_.Silence();
  target_ = target;
  pane_.update();
  if (!target.HasKey()) return;
  context_.show_pointer_status(target);
  audition_.Sound(context_.state.score.StreamOfStaff(target.staff),
                  context_.state.insert.NoteAt(target.time, target.key));
}

void NoteDrag::Paint(QPainter& painter) const {
  if (!target_.HasKey()) return;
  NotationPainter(painter, context_.state.window.metrics)
      .Paint(EngravePreview(context_.state, target_));
}

std::optional<NoteId> NoteDrag::Highlight() const {
  if (purpose_ != Purpose::Move) return std::nullopt;
  const Score& score = context_.state.score;
  const std::optional<uint32_t> index = LocateNote(score, *source_);
  if (!index) return std::nullopt;
  return NoteId{score.staves.TrackOfStaff(source_->staff).track, *index};
}

void NoteDrag::Finish(DragEnd end, QPoint point) {
  audition_.Silence();
  pane_.unsetCursor();
  pane_.update();
  if (end == DragEnd::Delete && purpose_ == Purpose::Move) {
    // An empty list of notes makes this a plain removal.
    ReplaceNote(context_.shell, context_.view, context_.state.score, &*source_, source_->staff, {});
  }
  if (end != DragEnd::Release) return;
  const StaffHit target = TargetAt(point);
  // While the source has not been left, TargetAt returns it with kind Note, so a mere click ends
  // here and edits nothing. Margins and places without a pitch end here too.
  if (target.kind != HitKind::Empty) return;
  MovePointer(pane_.mapToGlobal(point), target.point - point);
  Drop(target);
}

void NoteDrag::Drop(StaffHit target) {
  const StaffViewState& state = context_.state;
  // Diatonic placing yields the signature's key for a step, which would strip a note of its own
  // accidental. At the source's step and offset it gets its own key back.
  if (source_ && pitches_ == Pitches::Diatonic && target.offset == source_->offset &&
      target.written.step == source_->written.step) {
    target.key = source_->key;
  }
  if (purpose_ == Purpose::Insert) {
    ReplaceNote(context_.shell, context_.view, state.score, nullptr, target.staff,
                NotesToInsert(state, target));
  } else if (!IsSamePlace(target, *source_)) {
    ReplaceNote(context_.shell, context_.view, state.score, &*source_, target.staff,
                {state.insert.NoteAt(target.time, target.key)});
  }
}

}  // namespace lumarok::staff
