/*
 * Edits a program's text in a plain-text widget and limits its growth. Typed characters,
 * input-method text, pasted text and calls of Insert pass CheckRoomFor before they change the
 * document, while SetProgram replaces the whole text without that check. A typed closing
 * parenthesis lights up the one that opens its list until flash_timer_ runs out.
 */
#include "app/edit/rux/rux_edit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include "app/edit/rux/rux_files.h"
#include "app/edit/rux/rux_settings.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

constexpr qsizetype kMaxIndentation = 77;

// The editor counts a line break as one character, and a file as two.
qsizetype SizeInFile(const QString& text) {
  // Either kind of break comes out as two: "a\nb" is 3 + 1 = 4 and "a\r\nb" is 4 + 1 - 1 = 4.
  // Paragraph separators count as well, because selectedText() has them where the lines break.
  return text.size() + text.count('\n') - text.count("\r\n") +
         text.count(QChar::ParagraphSeparator);
}

// Of the list that is closed at `closing`; -1 when there is none.
qsizetype StartOfList(const QString& text, qsizetype closing) {
  // In "(a (b))" with `closing` at 6, the depth becomes 2 at position 5, 1 at 3 and 0 at 0, which
  // is the result. Without a match the position runs down to -1.
  qsizetype position = closing;
  for (int depth = 1; depth > 0 && --position >= 0;) {
    depth += (text[position] == ')') - (text[position] == '(');
  }
  return position;
}

}  // namespace

RuxEdit::RuxEdit(const RuxSettings& settings, const QFont& font) {
  setFont(font);
  setTabStopDistance(settings.tab_size * QFontMetricsF(font).averageCharWidth());
  setLineWrapMode(NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAcceptDrops(false);  // A dropped file is the frame's.

  flash_timer_.setSingleShot(true);
  flash_timer_.setInterval(settings.kiss_time);
  connect(&flash_timer_, &QTimer::timeout, this, [this] { setExtraSelections({}); });
}

std::string RuxEdit::Program() const {
  return ToSongText(toPlainText().replace('\n', "\r\n"));
}

void RuxEdit::SetProgram(std::string_view program) {
  // The text ends at the first NUL. Without one, find() gives npos and the whole program is taken.
  setPlainText(FromSongText(program.substr(0, program.find('\0'))));
}

void RuxEdit::Insert(const QString& text) {
  if (!CheckRoomFor(text)) return;
  insertPlainText(text);
  ensureCursorVisible();
}

QString RuxEdit::WordAtCaret() const {
  const QString text = toPlainText();
  // With the caret before "(foo 1)", the first loop steps over the parenthesis and the word is
  // "foo". From inside a name, the second loop goes back to its start. Between two spaces the
  // result is empty.
  qsizetype start = textCursor().selectionStart();
  while (start < text.size() && text[start] == '(') ++start;
  while (start > 0 && !text[start - 1].isSpace() && text[start - 1] != '(') --start;
  qsizetype end = start;
  while (end < text.size() && !text[end].isSpace() && text[end] != ')') ++end;
  return text.mid(start, end - start);
}

void RuxEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    return Insert('\n' + Indentation());
  }
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::NoModifier) return Insert("\t");
  const QString typed = event->text();
  // Backspace and other control characters are not printable and go through unchecked, so a full
  // text can still be shortened.
  if (!typed.isEmpty() && typed.front().isPrint() && !CheckRoomFor(typed)) return;
  QPlainTextEdit::keyPressEvent(event);
  // The base class has to insert the parenthesis first, as the search starts from the character
  // before the caret. An interval of 0 turns the flash off.
  if (typed == ")" && flash_timer_.interval() > 0) FlashMatchingParen();
}

void RuxEdit::inputMethodEvent(QInputMethodEvent* event) {
  // During composition the commit string is empty, so the growth is not positive and the event
  // passes.
  if (CheckRoomFor(event->commitString())) QPlainTextEdit::inputMethodEvent(event);
}

void RuxEdit::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText()) Insert(source->text());
}

bool RuxEdit::CheckRoomFor(const QString& text) const {
  // The selection is about to be replaced, so its size is taken off: 4 characters over 10 give -6,
  // which is accepted whatever the size of the text.
  const qsizetype growth = SizeInFile(text) - SizeInFile(textCursor().selectedText());
  const bool fits =
      growth <= 0 || SizeInFile(toPlainText()) + growth <= qsizetype{kProgramSizeLimit};
  if (!fits) ErrorBoxId(StringId::OutOfMemory);
  return fits;
}

// The tabs at the start of the line in which the selection begins.
QString RuxEdit::Indentation() const {
  const QString line = document()->findBlock(textCursor().selectionStart()).text();
  qsizetype tabs = 0;
  while (tabs < std::min(line.size(), kMaxIndentation) && line[tabs] == '\t') ++tabs;
  return line.left(tabs);
}

// It only looks selected, so that typing can go on meanwhile.
void RuxEdit::FlashMatchingParen() {
  const qsizetype start = StartOfList(toPlainText(), textCursor().position() - 1);
  if (start < 0) return MessageBeep();

  QTextEdit::ExtraSelection flash{QTextCursor(document()), {}};
  flash.cursor.setPosition(static_cast<int>(start));
  flash.cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  flash.format.setBackground(palette().highlight());
  flash.format.setForeground(palette().highlightedText());
  setExtraSelections({flash});
  // Starting a running timer begins its interval anew, so a second parenthesis typed soon after is
  // shown for the full time.
  flash_timer_.start();
}

}  // namespace lumarok
