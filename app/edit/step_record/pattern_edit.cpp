/*
 * Shows a RhythmPattern as text and passes typing and right clicks on to it, then displays what
 * the pattern made of them.
 */
#include "app/edit/step_record/pattern_edit.h"

#include <QFontDatabase>
#include <QMouseEvent>

#include "app/edit/step_record/rhythm_pattern.h"

namespace lumarok {

PatternEdit::PatternEdit(RhythmPattern& pattern) : QLineEdit(pattern.Text()), pattern_(pattern) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setMaxLength(RhythmPattern::kMaxLength);
  // The right button is taken for toggling, so no menu may open on it.
  setContextMenuPolicy(Qt::PreventContextMenu);
  pattern_.Restart();
  HighlightPosition();
  connect(this, &QLineEdit::textChanged, this, [this](const QString& typed) {
    pattern_.SetText(typed);
    // Setting the text signals a change again, but by then both texts agree and it ends there:
    // "ab" becomes "12", and "12" stays.
    if (pattern_.Text() != typed) ShowPattern(cursorPosition());
  });
}

void PatternEdit::HighlightPosition() {
  setSelection(pattern_.Position(), 1);
}

void PatternEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return QLineEdit::mousePressEvent(event);
  const int caret = cursorPositionAt(event->pos());
  pattern_.Toggle(caret);
  ShowPattern(caret);
}

// The first press has toggled already, so this one leaves only the cut.
void PatternEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return QLineEdit::mouseDoubleClickEvent(event);
  const int caret = cursorPositionAt(event->pos());
  pattern_.ToggleAndCutAfter(caret);
  ShowPattern(caret);
}

void PatternEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving the field starts the pattern over, also when the focus only moves to another control
  // of the same dialog.
  pattern_.Restart();
  HighlightPosition();
}

void PatternEdit::ShowPattern(int caret) {
  setText(pattern_.Text());
  setCursorPosition(caret);
}

}  // namespace lumarok
