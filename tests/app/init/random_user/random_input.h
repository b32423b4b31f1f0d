#pragma once

#include <string>

#include <QKeyCombination>
#include <QString>

#include "tests/app/init/random_user/dice.h"

// What a careless user might press, type and play. None of it has a slash, so that no path that
// comes of it leads out of the working directory.
namespace test {

Qt::KeyboardModifiers RandomModifiers(Dice& dice);
QKeyCombination RandomKey(Dice& dice);
QString RandomFieldText(Dice& dice);
// A message that starts no note, as in "B0 07 64".
std::string RandomMidiMessage(Dice& dice);

}  // namespace test
