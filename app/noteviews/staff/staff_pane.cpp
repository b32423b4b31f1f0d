/*
 * Paints the engraved score with the Now line over it and turns mouse presses into drags or a note
 * dialog. The view state holds the engraving, which Rebuild makes anew for the current pane size;
 * painting and hit tests then work from that result. Anything that changes the notes or the size
 * therefore has to go through Rebuild, while a mere move of Now needs just ShowNow.
 */
#include "app/noteviews/staff/staff_pane.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/noteviews/note_parameters_dialog.h"
#include "app/noteviews/staff/drawing/notation_painter.h"
#include "app/noteviews/staff/editing/note_drag.h"
#include "app/noteviews/staff/editing/note_edits.h"
#include "app/noteviews/staff/editing/now_drag.h"
#include "app/shell/controls/pointer.h"
#include "app/shell/dialogs/message_boxes.h"

namespace lumarok::staff {
namespace {

void RefuseTiedNote() {
  ErrorBox("Please click on the first of a series of tied noteheads");
}

}  // namespace

// The base class gets the view before context is moved from, and state_ is bound through the
// stored context_, which must stay declared ahead of it.
StaffPane::StaffPane(DragContext context)
    : DragPane(&context.view, "SV.2"), context_(std::move(context)), state_(context_.state) {
  // paintEvent fills the exposed area itself, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StaffPane::Rebuild() {
  // The size goes in before the state is rebuilt, and the Now line is worked out afterwards from
  // the new layout.
  state_.pane_size = size();
  state_.Rebuild();
  now_line_ = NowLine();
  update();
}

// Turns the score position into a pane column: x 500 with scroll_x 200 gives column 300. The
// rectangle is null when Now has no position.
QRect StaffPane::NowLine() const {
  const std::optional<int> x = state_.NowX();
  return x ? QRect(*x - state_.window.scroll_x, 0, 1, height()) : QRect();
}

void StaffPane::ShowNow() {
  const QRect line = NowLine();
  if (line == now_line_) return;
  update(std::exchange(now_line_, line));
  update(line);
}

void StaffPane::RefreshPreview() {
  if (NoteDrag* drag = CurrentNoteDrag()) drag->RefreshPreview();
  ShowNow();
}

void StaffPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRect(event->rect());
  painter.fillRect(event->rect(), Qt::white);
  painter.translate(-state_.Scroll());
  const NoteDrag* drag = CurrentNoteDrag();
  NotationPainter(painter, state_.window.metrics)
      .Paint(state_.engraving, drag ? drag->Highlight() : std::nullopt);
  if (drag) drag->Paint(painter);

  // The stored Now line is in pane coordinates, so the scroll is undone first. White in Difference
  // mode inverts what lies beneath, which keeps the line visible over black and white.
  painter.translate(state_.Scroll());
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.fillRect(now_line_, Qt::white);

  // The music may have moved under a pointer that stands still.
  ShowPointerStatus();
}

void StaffPane::resizeEvent(QResizeEvent*) {
  if (!context_.view.IsClosed()) Rebuild();
}

std::unique_ptr<Drag> StaffPane::StartDrag(QPoint point, Qt::KeyboardModifiers keys) {
  // CurrentNoteDrag returns this pointer during any drag, so one left from an earlier note drag
  // must be gone before a NowDrag starts.
  note_drag_ = nullptr;
  const StaffHit hit = StaffHitTest(state_, point);
  if (hit.kind == HitKind::TiedNote) {
    RefuseTiedNote();
    return nullptr;
  }
  // With Ctrl a press inserts, even on an existing note; without it a note is moved, and a press
  // elsewhere drags Now.
  const bool inserts = keys & Qt::ControlModifier;
  if (!inserts && hit.kind != HitKind::Note) {
    if (hit.HasTime()) MovePointer(mapToGlobal(point), hit.point - point);
    return std::make_unique<NowDrag>(context_, *this, hit);
  }
  auto drag = std::make_unique<NoteDrag>(
      context_, *this, inserts ? NoteDrag::Purpose::Insert : NoteDrag::Purpose::Move, hit, point);
  note_drag_ = drag.get();
  return drag;
}

void StaffPane::OnPointerMoved(QPoint point) {
  pointer_ = point;
  ShowPointerStatus();
}

// A dragged note shows where it would land instead.
void StaffPane::ShowPointerStatus() {
  if (pointer_ && !CurrentNoteDrag()) context_.show_pointer_status(StaffHitTest(state_, *pointer_));
}

void StaffPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return DragPane::mousePressEvent(event);
  // With no drag under way the right button opens the note dialog. During a note drag it toggles
  // chromatic movement, and during a Now drag it does nothing.
  if (!CurrentDrag()) return StaffNoteParams(event->pos());
  if (NoteDrag* drag = CurrentNoteDrag()) drag->ToggleChromatic();
}

void StaffPane::StaffNoteParams(QPoint point) {
  const StaffHit hit = StaffHitTest(state_, point);
  if (hit.kind == HitKind::TiedNote) return RefuseTiedNote();
  if (hit.kind != HitKind::Note) return MessageBeep();
  const std::optional<EventRecord> note =
      RunNoteParametersDialog(context_.shell, context_.view, hit.event, hit.key_signature);
  // A cancelled dialog or a replacement that fails leaves the notation and the insert value alone.
  if (!note ||
      !ReplaceNote(context_.shell, context_.view, state_.score, &hit, hit.staff, {*note})) {
    return;
  }
  Rebuild();
  AdoptNoteAsInsertValue(state_, hit.staff, *note);
  context_.show_insert_value();
}

}  // namespace lumarok::staff
