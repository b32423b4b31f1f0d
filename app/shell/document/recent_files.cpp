/*
 * Keeps the last four song files in the settings and offers them as menu commands. No list is held
 * in memory: menu texts, opening and adding each read the settings anew, so they agree without
 * being told of changes. Slot 0 is the newest file.
 */
#include "app/shell/document/recent_files.h"

#include <array>

#include <fmt/format.h>

#include "app/shell/commands/command_recorder.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/document/song_files.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

constexpr std::string_view kSection = "Recent Files List";
constexpr std::array kCommands = {CommandId::RecentFile1, CommandId::RecentFile2,
                                  CommandId::RecentFile3, CommandId::RecentFile4};
constexpr int kMaxShownPath = 125;

std::string Key(size_t index) {
  return fmt::format("File{}", index);
}

std::filesystem::path RecentFile(const Settings& settings, size_t index) {
  return settings.ReadIniString(kSection, Key(index));
}

// No text hides the item.
QString MenuText(const Settings& settings, size_t index) {
  // Cut before the ampersands are doubled, so that the cut cannot split a pair.
  QString path = FromPath(RecentFile(settings, index)).left(kMaxShownPath);
  if (path.isEmpty() || RecentFile(settings, 0).empty()) return {};
  // The first slot starts with "&1 ", which makes the digit its access key. Ampersands in the path
  // are doubled to show as themselves, and tabs go because Qt puts what follows one in the
  // shortcut column.
  return '&' + QString::number(index + 1) + ' ' + path.replace('&', "&&").replace('\t', ' ');
}

void OpenRecentFile(Shell& shell, size_t index) {
  // Read first, since saving the present song may change the list.
  const std::filesystem::path path = RecentFile(shell.settings, index);
  if (path.empty() || !shell.files.OfferToSave()) return;
  shell.files.OpenDocumentFile(path);
  // Recorded with the path rather than the slot, whose file changes as songs are opened.
  shell.recorder.RecordWithPath("FileOpen", path);
}

}  // namespace

void AddRecentFile(const Settings& settings, const std::filesystem::path& path) {
  // No line of the settings file can hold such a name.
  if (path.native().find_first_of("\r\n") != std::string::npos) return;
  std::vector<platform::IniFile::Entry> entries = {{Key(0), path}};
  for (size_t index = 0; index < kCommands.size() && entries.size() < kCommands.size(); ++index) {
    const std::filesystem::path older = RecentFile(settings, index);
    // Leaving out the new path moves a known file to the front: adding C to A, B, C, D gives C, A,
    // B, D, while adding E drops D. Keys are numbered by what is kept, so empty slots close up.
    if (!older.empty() && older != path) entries.push_back({Key(entries.size()), older});
  }
  settings.ReplaceSection(kSection, entries);
}

void AddRecentFileCommands(Shell& shell) {
  for (size_t index = 0; index < kCommands.size(); ++index) {
    // All four are added even when their slots are empty, since the text is worked out on request
    // and can hide them.
    shell.commands.Add({.id = kCommands[index],
                        .when = When::Stopped,
                        .run = [&shell, index] { OpenRecentFile(shell, index); },
                        .text = [&shell, index] { return MenuText(shell.settings, index); }});
  }
}

}  // namespace lumarok
