/*
 * Asks the user for a song's delay, a song to add, or a set file to load or save. Each question
 * takes the window that owns it, and a cancelled one leaves the list as it was. The file questions
 * start in the shared working directory, which moves only when a song is chosen. Sets pass through
 * the parser and formatter of the play list, with their size limited on reading and their text
 * checked before writing.
 */
#include "app/views/play_list/play_list_dialogs.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/shell/dialogs/file_dialogs.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/settings/settings.h"
#include "platform/file_replacement.h"
#include "platform/regular_file.h"

namespace lumarok {
namespace {

constexpr uintmax_t kMaxSetFileSize = 1 << 20;  // A full list of the longest paths is half that.

FileQuestion SetFileQuestion(const Shell& shell, QWidget* owner, const QString& caption) {
  return {.caption = caption,
          .types = {{"*.set", "*.set"}},
          .directory = shell.settings.work_dir,
          .owner = owner};
}

// Zero and minus one have radios of their own, and the rest go to the one with the seconds.
SongDelayControl RadioFor(int delay) {
  if (delay == kNoDelay) return kNoDelayRadio;
  return delay == kWaitForKey ? kKeyPressRadio : kWaitRadio;
}

}  // namespace

std::optional<int> AskSongDelay(Shell& shell, QWidget* owner, int delay) {
  // The radio field counts from the first radio, so a wait for a key is 1. The seconds start at 1
  // or more, since the two special delays are below the field's range.
  FieldDescriptor fields[] = {
      {kNoDelayRadio, TY_RADIO, RadioFor(delay) - kNoDelayRadio, kNoDelayRadio, kWaitRadio},
      {kSecondsField, TY_INT, std::max(delay, 1), 1, kMaxDelay},
  };
  ParamDialog dialog(shell, "PLAYLISTDELAY", "Song Delay", fields, owner);
  Form form = dialog.Body();
  const QButtonGroup* radios =
      form.Radios(kNoDelayRadio, {"&No Delay", "Wait for &Key Press", "&Wait"});
  auto* seconds = NewControl<QLineEdit>(kSecondsField);
  QGridLayout* row = form.Grid();
  row->addWidget(seconds, 0, 0);
  row->addWidget(new QLabel("Seconds"), 0, 1);

  // Seconds can be typed only while their radio is chosen. It runs at the start too, so that the
  // field fits the delay that was passed in.
  const auto follow_choice = [&] {
    const bool waits = radios->checkedButton() == dialog.Control(kWaitRadio);
    seconds->setEnabled(waits);
    if (waits) dialog.FocusField(kSecondsField);
  };
  dialog.on_start = follow_choice;
  dialog.OnChange(kNoDelayRadio, follow_choice);
  if (!dialog.RunParamDialog()) return std::nullopt;

  const int64_t radio = kNoDelayRadio + fields[0].value;
  // The seconds count only with their radio. Otherwise the field's number is dropped.
  if (radio == kWaitRadio) return fields[1].value;
  return radio == kKeyPressRadio ? kWaitForKey : kNoDelay;
}

std::optional<std::filesystem::path> AskSongToAdd(Shell& shell, QWidget* owner) {
  const auto song = AskFileToOpen({.caption = "Add song to play-list",
                                   .types = {{"*.wrk;*.mid;*.mff", "*.wrk;*.mid;*.mff"},
                                             {"Quorvane (*.wrk)", "*.wrk"},
                                             {"MIDI Files (*.mid;*.mff)", "*.mid;*.mff"}},
                                   .directory = shell.settings.work_dir,
                                   .owner = owner});
  if (song) shell.settings.work_dir = song->parent_path();
  return song;
}

std::optional<std::vector<PlayListEntry>> AskAndReadSet(Shell& shell, QWidget* owner) {
  const auto file = AskFileToOpen(SetFileQuestion(shell, owner, "Load Set"));
  if (!file) return std::nullopt;
  // An empty answer differs from none: the caller clears its list for the first and keeps it for
  // the second.
  if (const auto text = platform::ReadRegularFile(*file, kMaxSetFileSize)) return ParseSet(*text);
  ErrorBoxId(StringId::CannotLoadFile);
  return std::vector<PlayListEntry>();
}

void AskAndWriteSet(Shell& shell, QWidget* owner, const std::vector<PlayListEntry>& entries) {
  const auto file = AskFileToSave(SetFileQuestion(shell, owner, "Save Set"));
  if (!file) return;
  // A path with a line break in it, for one, would come back as other songs.
  const std::string text = FormatSet(entries);
  // The text is parsed back before the file is touched, so a set that would not survive the trip
  // leaves an existing file alone.
  if (ParseSet(text) != entries || !platform::ReplaceFile(*file, text)) {
    ErrorBoxId(StringId::CannotSaveFile);
  }
}

}  // namespace lumarok
