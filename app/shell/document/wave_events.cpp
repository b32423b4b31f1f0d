/*
 * Moves wave images between wave events, files and the clipboard, and describes an image in words.
 * An image is a whole wave file held as bytes; program_events stores it for an event through
 * SetData and hands it out through DataOf. Files are asked for in the wave directory from the
 * settings, which follows once a file was read or written. Loading and pasting touch the event
 * only as their last step, so a cancelled question or a refused file leaves it as it was.
 */
#include "app/shell/document/wave_events.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <fmt/format.h>

#include "app/shell/dialogs/file_dialogs.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/program_events.h"
#include "app/shell/settings/settings.h"
#include "platform/audio/wave_file.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"

namespace lumarok {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWaveMimeTypes[] = {"audio/wav", "audio/x-wav"};
// A RIFF file starts with a four-byte tag and a four-byte size; the form type comes next.
constexpr size_t kFormTypeAt = 8;
constexpr std::string_view kFormType = "WAVE";
constexpr uintmax_t kMaxWaveSize = UINT32_MAX;  // What a song file can hold.

FileQuestion WaveQuestion(const Shell& shell) {
  return {.types = {{"Wave (*.WAV)", "*.WAV"}}, .directory = shell.settings.wave_file_dir};
}

std::optional<fs::path> AskWaveToOpen(Shell& shell) {
  FileQuestion question = WaveQuestion(shell);
  question.button.label = "&Play";
  question.button.enabled = [](const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
  };
  question.button.on_click = [&](QWidget*, const fs::path& file) {
    const std::optional<std::string> image = platform::ReadRegularFile(file, kMaxWaveSize);
    if (!image || !shell.program_events.PlaySound(*image)) ErrorBox("Cannot play wave file");
  };
  return AskFileToOpen(question);
}

bool HasWaveFormType(std::string_view image) {
  // Asks for at least one byte behind the form type, so 13 bytes are the minimum. The length test
  // comes first because substr throws when it starts beyond the end.
  return image.size() > kFormTypeAt + kFormType.size() &&
         image.substr(kFormTypeAt).starts_with(kFormType);
}

// Null when the clipboard holds no wave.
const char* WaveTypeOnClipboard() {
  const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
  for (const char* type : kWaveMimeTypes) {
    // The first match wins, so audio/wav is preferred when both are there.
    if (contents && contents->hasFormat(type)) return type;
  }
  return nullptr;
}

const char* EncodingName(platform::WaveEncoding encoding) {
  switch (encoding) {
    case platform::WaveEncoding::Pcm:
      return "PCM";
    case platform::WaveEncoding::Adpcm:
      return "ADPCM";
    case platform::WaveEncoding::IbmCvsd:
      return "IBM CVSD";
    case platform::WaveEncoding::ALaw:
      return "ALAW";
    case platform::WaveEncoding::MuLaw:
      return "MULAW";
    default:
      return "<Format ?>";
  }
}

}  // namespace

// The try block spans the whole function because reading a large image and storing it in the event
// can both run out of memory.
bool LoadWaveFile(Shell& shell, EventRecord& event) try {
  const std::optional<fs::path> path = AskWaveToOpen(shell);
  if (!path) return false;
  const WaitCursor hourglass;
  const std::optional<std::string> image = platform::ReadRegularFile(*path, kMaxWaveSize);
  if (!image) {
    ErrorBoxId(StringId::CannotLoadFile);
    return false;
  }
  // The directory follows once the file could be read, even if it proves not to be a wave.
  shell.settings.wave_file_dir = path->parent_path();
  if (!HasWaveFormType(*image)) {
    ErrorBox("Not a WAVE file!");
    return false;
  }
  shell.program_events.SetData(event, *image);
  return true;
} catch (const std::bad_alloc&) {
  ErrorBoxId(StringId::OutOfMemory);
  return false;
}

bool SaveWaveFile(Shell& shell, const EventRecord& event) {
  const std::optional<fs::path> path = AskFileToSave(WaveQuestion(shell));
  if (!path) return false;
  if (!platform::ReplaceFile(*path, shell.program_events.DataOf(event))) {
    ErrorBoxId(StringId::CannotSaveFile);
    return false;
  }
  shell.settings.wave_file_dir = path->parent_path();
  return true;
}

bool CopyWaveToClipboard(const Shell& shell, const EventRecord& event) {
  const std::string_view image = shell.program_events.DataOf(event);
  if (image.empty()) return false;
  // Copies the bytes, so the clipboard does not depend on the event's data.
  const QByteArray bytes(image.data(), image.size());
  auto* contents = new QMimeData;
  for (const char* type : kWaveMimeTypes) contents->setData(type, bytes);
  // The clipboard takes ownership of the object, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(contents);
  return true;
}

bool PasteWaveFromClipboard(Shell& shell, EventRecord& event) {
  const char* type = WaveTypeOnClipboard();
  if (!type) return false;
  const QByteArray image = QGuiApplication::clipboard()->mimeData()->data(type);
  if (image.isEmpty()) return false;
  shell.program_events.SetData(event, {image.begin(), image.end()});
  return true;
}

bool IsWaveOnClipboard() {
  return WaveTypeOnClipboard() != nullptr;
}

bool WaveEventHasData(const Shell& shell, const EventRecord& event) {
  return !shell.program_events.DataOf(event).empty();
}

QString DescribeWave(std::string_view image) {
  if (image.empty()) return "<blank>";
  const auto wave =
      platform::ParseWave({reinterpret_cast<const uint8_t*>(image.data()), image.size()});
  // The byte rate is a divisor below, so zero is refused along with images that cannot be parsed.
  if (!wave || wave->bytes_per_second == 0) return "**Bad wave data!";

  constexpr uint64_t kHundred = 100;
  constexpr uint64_t kKilohertz = 1000;
  constexpr uint64_t kKilobyte = 1024;
  // Computed in 64 bits and rounded down: 441000 bytes at 176400 bytes a second give 250, shown as
  // 2.50 sec. The sample rate is rounded to the nearest thousand, so 44100 shows as 44KHz, and the
  // size is cut to 430K.
  const uint64_t hundredths = wave->declared_data_size * kHundred / wave->bytes_per_second;
  return QString::fromStdString(
      fmt::format("{}.{:02} sec @{}KHz {} {}-bit {}, {}K", hundredths / kHundred,
                  hundredths % kHundred, (wave->sample_rate + kKilohertz / 2) / kKilohertz,
                  EncodingName(wave->encoding), wave->bits_per_sample,
                  wave->channels == 1 ? "Mono" : "Stereo", wave->declared_data_size / kKilobyte));
}

}  // namespace lumarok
