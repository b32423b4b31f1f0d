/*
 * Carries out MCI commands on a list of open wave devices. Send parses the text, and Perform picks
 * a handler by verb; the handler takes the parameters it knows and calls Finish, which rejects the
 * rest, before it changes what a voice is doing. An MciError thrown anywhere below Send ends the
 * command and becomes its result. Devices sit in a std::list, so references to them hold while
 * others come and go.
 */
#include "platform/audio/mci.h"

#include <algorithm>
#include <charconv>

#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Mode = WaveVoice::Mode;
using Time = WaveVoice::Time;

constexpr std::string_view kWaveType = "waveaudio";
constexpr std::string_view kAllDevices = "all";
// Open files are held in memory.
constexpr size_t kMaxDevices = 32;
constexpr uintmax_t kMaxFileSize = 256 << 20;

bool HasWaveExtension(std::string_view file) {
  return EqualsIgnoringCase(fs::path(file).extension().native(), ".wav");
}

// Songs from other machines spell their paths with backslashes and in any case.
fs::path FindFile(std::string_view file, const fs::path& directory) {
  std::string name = AnsiToUtf8(file);
  std::ranges::replace(name, '\\', '/');
  fs::path path = directory;
  for (const fs::path& step : fs::path(name)) path = FindInAnyCase(path, step.native());
  return path;
}

Wave LoadWave(std::string_view file, const fs::path& directory) {
  const auto image = ReadRegularFile(FindFile(file, directory), kMaxFileSize);
  if (!image) throw MciError::CannotReadFile;
  auto wave = Wave::Load({reinterpret_cast<const uint8_t*>(image->data()), image->size()});
  if (!wave) throw MciError::UnplayableFile;
  return std::move(*wave);
}

// The whole word has to be an unsigned number: "12ms" stops at the "m" and "-5" at once, and both
// give BadNumber, as does a value beyond 32 bits. The length itself is still in range.
Time ParseTime(std::string_view word, const WaveVoice& voice) {
  if (EqualsIgnoringCase(word, "start")) return Time::zero();
  if (EqualsIgnoringCase(word, "end")) return voice.Length();
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
  if (error != std::errc() || end != word.end()) throw MciError::BadNumber;
  if (Time(number) > voice.Length()) throw MciError::OutOfRange;
  return Time(number);
}

void Play(MciCommand& command, WaveVoice& voice) {
  const auto from = command.TakeValue("from");
  const auto to = command.TakeValue("to");
  command.Finish();
  const Time start = from ? ParseTime(*from, voice) : voice.Position();
  const Time end = to ? ParseTime(*to, voice) : voice.Length();
  if (end < start) throw MciError::OutOfRange;
  // Both times have been checked by now, so a command that fails leaves the voice where it was.
  if (from) voice.Seek(start);
  voice.PlayTo(end);
}

void Seek(MciCommand& command, WaveVoice& voice) {
  const auto to = command.TakeValue("to");
  command.Finish();
  if (!to) throw MciError::MissingParameter;
  voice.Seek(ParseTime(*to, voice));
}

std::string Status(MciCommand& command, const WaveVoice& voice) {
  std::string answer;
  if (command.TakeFlag("length")) {
    answer = std::to_string(voice.Length().count());
  } else if (command.TakeFlag("position")) {
    answer = std::to_string(voice.Position().count());
  } else if (command.TakeFlag("mode")) {
    const Mode mode = voice.CurrentMode();
    answer = mode == Mode::Playing ? "playing" : mode == Mode::Paused ? "paused" : "stopped";
  } else if (command.TakeFlag("ready")) {
    answer = "true";
  } else if (command.TakeFlag("format") && command.TakeFlag("time")) {
    answer = "milliseconds";
  }
  // An unknown word is still in the list here and is reported as UnknownParameter. That leaves
  // MissingParameter for a bare "status NAME", or for "format" without "time".
  command.Finish();
  if (answer.empty()) throw MciError::MissingParameter;
  return answer;
}

}  // namespace

MciResult MciInterpreter::Send(std::string_view text, const fs::path& directory) try {
  // Devices that were opened by file name are let go here, at the next command, so until then a
  // finished one keeps its name and counts towards kMaxDevices.
  devices_.remove_if([](const Device& device) {
    return device.close_when_stopped && device.voice.CurrentMode() == Mode::Stopped;
  });
  MciCommand command(text);
  return {.text = Perform(command, directory)};
} catch (MciError error) {
  return {.error = error};
}

std::string MciInterpreter::Perform(MciCommand& command, const fs::path& directory) {
  const std::string& name = command.DeviceName();
  switch (command.Verb()) {
    case MciVerb::Open:
      return std::to_string(Open(command, directory).id);
    case MciVerb::Status:
      return Status(command, FindOrOpen(name, directory).voice);
    case MciVerb::Play:
      Play(command, FindOrOpen(name, directory).voice);
      break;
    case MciVerb::Seek:
      Seek(command, FindOrOpen(name, directory).voice);
      break;
    default:
      command.Finish();
      Control(command.Verb(), name, directory);
  }
  return {};
}

MciInterpreter::Device& MciInterpreter::Open(MciCommand& command, const fs::path& directory) {
  std::string_view file = command.DeviceName();
  const std::optional<std::string> alias = command.TakeValue("alias");
  std::optional<std::string> type = command.TakeValue("type");
  command.TakeFlag("shareable");
  command.Finish();

  // In "waveaudio!a.wav" the mark is at 9, so the file becomes "a.wav". Behind another prefix the
  // name stays whole, since "!" may be part of a file name.
  const size_t mark = file.find('!');
  if (mark != file.npos && EqualsIgnoringCase(file.substr(0, mark), kWaveType)) {
    type = kWaveType;
    file.remove_prefix(mark + 1);
  }
  if (type ? !EqualsIgnoringCase(*type, kWaveType) : !HasWaveExtension(file)) {
    throw MciError::UnknownDevice;
  }
  const std::string_view name = alias ? *alias : file;
  // Tested before the file is read. A device called "all" could not be addressed on its own,
  // because Control takes that name for every device.
  if (Find(name) || EqualsIgnoringCase(name, kAllDevices)) throw MciError::AliasInUse;
  return AddDevice(name, LoadWave(file, directory));
}

MciInterpreter::Device& MciInterpreter::AddDevice(std::string_view name, Wave wave) {
  if (devices_.size() >= kMaxDevices) throw MciError::TooManyDevices;
  // The lowest free number: with 1 and 3 in use, the new device gets 2.
  int id = 1;
  while (std::ranges::count(devices_, id, &Device::id) > 0) ++id;
  return devices_.emplace_back(name, id, player_, std::move(wave));
}

MciInterpreter::Device* MciInterpreter::Find(std::string_view name) {
  const auto found = std::ranges::find_if(
      devices_, [&](const Device& device) { return EqualsIgnoringCase(device.name, name); });
  return found == devices_.end() ? nullptr : &*found;
}

// Names are compared as written, not as resolved paths, so "a\b.wav" and "a/b.wav" become two
// devices.
MciInterpreter::Device& MciInterpreter::FindOrOpen(std::string_view name,
                                                   const fs::path& directory) {
  if (Device* device = Find(name)) return *device;
  if (!HasWaveExtension(name)) throw MciError::UnknownDevice;
  Device& device = AddDevice(name, LoadWave(name, directory));
  device.close_when_stopped = true;
  return device;
}

void MciInterpreter::Control(MciVerb verb, std::string_view name, const fs::path& directory) {
  const Device* only =
      EqualsIgnoringCase(name, kAllDevices) ? nullptr : &FindOrOpen(name, directory);
  const auto is_meant = [only](const Device& device) { return !only || &device == only; };
  for (Device& device : devices_) {
    if (!is_meant(device)) continue;
    if (verb == MciVerb::Pause) device.voice.Pause();
    if (verb == MciVerb::Resume) device.voice.Resume();
    if (verb == MciVerb::Stop) device.voice.Stop();
  }
  // Closing waits until the loop is over, because erasing the current device inside it would
  // invalidate the iterator.
  if (verb == MciVerb::Close) devices_.remove_if(is_meant);
}

}  // namespace platform
