#pragma once

#include <QLineEdit>

namespace lumarok {

class RhythmPattern;

// Edits a pattern by typing, and by right clicks that switch between step and rest.
class PatternEdit : public QLineEdit {
 public:
  explicit PatternEdit(RhythmPattern& pattern);

  void HighlightPosition();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ShowPattern(int caret);

  RhythmPattern& pattern_;
};

}  // namespace lumarok
