#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class MciError {
  None,
  MissingCommand,
  UnknownCommand,
  MissingDevice,
  UnknownDevice,
  UnknownParameter,
  MissingParameter,
  UnclosedQuote,
  BadNumber,
  OutOfRange,
  AliasInUse,
  TooManyDevices,
  CannotReadFile,
  UnplayableFile,
};

std::string_view MciErrorText(MciError error);

enum class MciVerb { Open, Play, Pause, Resume, Seek, Stop, Close, Status };

// A command string, "verb device parameter...", whose parameters are taken out one by one. Whatever
// is wrong with it is thrown as an MciError.
class MciCommand {
 public:
  explicit MciCommand(std::string_view text);

  MciVerb Verb() const { return verb_; }
  const std::string& DeviceName() const { return device_name_; }

  bool TakeFlag(std::string_view keyword);
  // The word behind `keyword`, if that is there.
  std::optional<std::string> TakeValue(std::string_view keyword);

  // Throws if parameters are left over, apart from those that every command accepts.
  void Finish();

 private:
  std::vector<std::string>::iterator Find(std::string_view keyword);

  MciVerb verb_;
  std::string device_name_;
  std::vector<std::string> parameters_;
};

}  // namespace platform
