/*
 * Makes up modifiers, keys, field texts and MIDI messages from the dice. Apart from the modifiers,
 * each function first draws one candidate for each row of a table and then picks a row. The rows
 * are thus equally likely however many values they hold, and repeating a value in a second row
 * makes it more frequent.
 */
#include "tests/app/init/random_user/random_input.h"

#include <fmt/format.h>

#include <qezseq.h>

namespace test {

using namespace Qt;

KeyboardModifiers RandomModifiers(Dice& dice) {
  // Two times in three there is no modifier. Otherwise Shift and Control alone have two lots of
  // six each, so each comes up in 1 of 9 calls.
  if (!dice.OneIn(3)) return NoModifier;
  return dice.Pick<KeyboardModifiers>({ShiftModifier, ShiftModifier, ControlModifier,
                                       ControlModifier, ShiftModifier | ControlModifier,
                                       AltModifier});
}

QKeyCombination RandomKey(Dice& dice) {
  // A certain letter has a chance of 1/8 * 1/26, but the left arrow has 1/8 * 1/4 + 1/8 * 1/5,
  // about 1 in 18. The casts rely on Qt numbering digits, letters and function keys without gaps.
  const Key keys[] = {
      dice.Pick({Key_Left, Key_Right, Key_Up, Key_Down}),
      dice.Pick({Key_Left, Key_Right, Key_Up, Key_Down, Key_Tab}),
      dice.Pick({Key_Home, Key_End, Key_PageUp, Key_PageDown, Key_Clear, Key_ScrollLock, Key_Menu}),
      dice.Pick({Key_Insert, Key_Delete, Key_Backspace, Key_Return, Key_Escape, Key_Space}),
      dice.Pick({Key_Plus, Key_Minus, Key_BracketLeft, Key_BracketRight, Key_Asterisk, Key_Colon}),
      Key(dice.Between(Key_0, Key_9)),
      Key(dice.Between(Key_A, Key_Z)),
      Key(dice.Between(Key_F1, Key_F12)),
  };
  const KeyboardModifiers modifiers = RandomModifiers(dice);
  return QKeyCombination(modifiers, dice.Pick(keys));
}

QString RandomFieldText(Dice& dice) {
  // Goes from plausible numbers to values at the edges of 8, 16, 24 and 32 bits, one that exceeds
  // 64 bits, and texts with format signs, markup or unclosed brackets. The text of 300 letters
  // comes up in 1 of 32 calls.
  const QString texts[] = {
      QString::number(dice.Between(0, 4)),
      QString::number(dice.Between(1, 16)),
      QString::number(dice.Between(0, kMaxDataByte)),
      QString::number(dice.Between(-200, 500)),
      QString::fromStdString(fmt::format("{}:{}", dice.Between(1, 9), dice.Pick({"1:0", "3:60"}))),
      dice.Pick({"0", "-1", "127", "128", "255", "256", "999", "9999", "32767", "-32768", "65535",
                 "16777215", "4294967295", "99999999999999999999", "9999:1:0", "0:0:0"}),
      dice.Pick({"", " ", "C5", "F#10", "120.5", "00:00:02:10", "23:59:59:29", "F0 7E 01 F7",
                 "%s%n%1", "<b>&", "Café ♪", "(+ 1 2)", "(forEachEvent (delete))", "((("}),
      dice.OneIn(4) ? QString(300, 'w') : QString("1"),
  };
  return dice.Pick(texts);
}

std::string RandomMidiMessage(Dice& dice) {
  const int channel = dice.Below(kMidiChannels);
  // Five of the six lots are fixed values, which would seldom come up in an even draw over all
  // data bytes.
  const int first = dice.Pick({0, 1, 7, 10, 64, dice.Below(kMaxDataByte + 1)});
  const int second = dice.Below(kMaxDataByte + 1);
  // No row has the status 9, which starts notes; PlanMidi sends those itself because it must
  // remember which keys are down. Status B is in two rows and comes up in 5 of 24 calls.
  const std::string messages[] = {
      fmt::format("{}{:X} {:02X} {:02X}", dice.Pick({'8', 'A', 'B', 'E'}), channel, first, second),
      fmt::format("B{:X} {:02X} {:02X}", channel, first, second),
      fmt::format("{}{:X} {:02X}", dice.Pick({'C', 'D'}), channel, second),
      fmt::format("F1 {:02X}", second),
      fmt::format("F2 {:02X} 00", second),
      dice.Pick({"F8 F8 F8", "FA F8 F8", "FB F8", "FC", "FE", "F0 41 10 42 F7"}),
  };
  return dice.Pick(messages);
}

}  // namespace test
