/*
 * Breaks a command string into a verb, a device name and a list of parameter words. The
 * constructor throws unless the first two are there, after which a handler removes the words it
 * knows with TakeValue and TakeFlag and ends with Finish, so whatever it did not ask for becomes
 * an error.
 */
#include "platform/audio/mci_command.h"

#include <algorithm>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

constexpr std::pair<std::string_view, MciVerb> kVerbs[] = {
    {"open", MciVerb::Open},     {"play", MciVerb::Play},     {"pause", MciVerb::Pause},
    {"resume", MciVerb::Resume}, {"seek", MciVerb::Seek},     {"stop", MciVerb::Stop},
    {"close", MciVerb::Close},   {"status", MciVerb::Status},
};

MciVerb VerbNamed(std::string_view word) {
  for (const auto& [name, verb] : kVerbs) {
    if (EqualsIgnoringCase(name, word)) return verb;
  }
  throw MciError::UnknownCommand;
}

// Blanks separate words, except between double quotes.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  bool in_word = false;
  bool in_quotes = false;
  for (char character : Trimmed(text)) {
    if (!in_quotes && (character == ' ' || character == '\t')) {
      in_word = false;
      continue;
    }
    // A quotation mark starts a word too, so that "" gives an empty one. Marks inside a word are
    // dropped: my" "song.wav reads as one word, "my song.wav".
    if (!std::exchange(in_word, true)) words.emplace_back();
    if (character == '"') {
      in_quotes = !in_quotes;
    } else {
      words.back() += character;
    }
  }
  if (in_quotes) throw MciError::UnclosedQuote;
  return words;
}

}  // namespace

std::string_view MciErrorText(MciError error) {
  switch (error) {
    case MciError::None:
      break;
    case MciError::MissingCommand:
      return "The command is empty.";
    case MciError::UnknownCommand:
      return "Unknown command. Use open, play, pause, resume, seek, stop, close or status.";
    case MciError::MissingDevice:
      return "The command needs a wave file or an alias.";
    case MciError::UnknownDevice:
      return "The device is not open, or is not a wave file.";
    case MciError::UnknownParameter:
      return "The command does not take this parameter.";
    case MciError::MissingParameter:
      return "The command lacks a parameter.";
    case MciError::UnclosedQuote:
      return "A closing quotation mark is missing.";
    case MciError::BadNumber:
      return "A time must be a whole number of milliseconds.";
    case MciError::OutOfRange:
      return "The time is out of range for this wave.";
    case MciError::AliasInUse:
      return "The name is already in use. Close it or choose another alias.";
    case MciError::TooManyDevices:
      return "Too many wave files are open.";
    case MciError::CannotReadFile:
      return "Cannot find or read the file.";
    case MciError::UnplayableFile:
      return "The file is not a wave that can be played.";
  }
  return "The command was carried out.";
}

MciCommand::MciCommand(std::string_view text) {
  const std::vector<std::string> words = SplitWords(text);
  if (words.empty()) throw MciError::MissingCommand;
  verb_ = VerbNamed(words[0]);
  // The verb is looked up first: "play" alone lacks a device, while "foo" alone is an unknown
  // command.
  if (words.size() < 2) throw MciError::MissingDevice;
  device_name_ = words[1];
  parameters_.assign(words.begin() + 2, words.end());
}

// Removes one occurrence, so a repeated flag is left for Finish to reject.
bool MciCommand::TakeFlag(std::string_view keyword) {
  const auto found = Find(keyword);
  if (found == parameters_.end()) return false;
  parameters_.erase(found);
  return true;
}

// Whatever word comes next is the value, even another keyword. In "play a.wav from to 500", "from"
// takes "to", and the leftover "500" then fails in Finish.
std::optional<std::string> MciCommand::TakeValue(std::string_view keyword) {
  const auto found = Find(keyword);
  if (found == parameters_.end()) return std::nullopt;
  if (found + 1 == parameters_.end()) throw MciError::MissingParameter;
  std::string value = found[1];
  parameters_.erase(found, found + 2);
  return value;
}

void MciCommand::Finish() {
  TakeFlag("wait");
  TakeFlag("notify");
  if (!parameters_.empty()) throw MciError::UnknownParameter;
}

std::vector<std::string>::iterator MciCommand::Find(std::string_view keyword) {
  return std::ranges::find_if(
      parameters_, [&](const std::string& word) { return EqualsIgnoringCase(word, keyword); });
}

}  // namespace platform
