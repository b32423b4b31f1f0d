#pragma once

#include <string>
#include <string_view>

#include <QPlainTextEdit>
#include <QTimer>

namespace lumarok {

struct RuxSettings;

// The editor of a program's text. It indents, shows matching parentheses and keeps the text to the
// size of a file.
class RuxEdit : public QPlainTextEdit {
 public:
  RuxEdit(const RuxSettings& settings, const QFont& font);

  // As song text, with CR LF at the ends of the lines.
  std::string Program() const;
  void SetProgram(std::string_view program);
  // In place of the selection.
  void Insert(const QString& text);

  // The name that the caret is in, or that of the list that it is in front of.
  QString WordAtCaret() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  bool CheckRoomFor(const QString& text) const;
  QString Indentation() const;
  void FlashMatchingParen();

  QTimer flash_timer_;
};

}  // namespace lumarok
