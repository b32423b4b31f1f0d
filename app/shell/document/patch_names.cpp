/*
 * Turns a patch number into the text shown for a port and channel, and keeps which name list each
 * of them uses. Lists are loaded first, from the cache or by compiling the INI file, and the
 * assignment is read after them, because it holds indices into the loaded lists. The settings file
 * stores list names instead, which are looked up again on each load. The dialog edits a copy of
 * the assignment, which replaces the one here when the user accepts it.
 */
#include "app/shell/document/patch_names.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/patch_names_dialog.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"
#include "platform/paths.h"

namespace lumarok {
namespace {

using Entry = platform::IniFile::Entry;

constexpr std::string_view kSection = "Patch Names";
constexpr char kMaxPortKey[] = "MaxPort";

// Checks both numbers before combining them, so -1 for the channel gives no index rather than the
// last channel of the port before.
std::optional<int> PairIndex(int port, int channel) {
  if (port < 0 || port >= kMaxPorts || channel < 0 || channel >= kMidiChannels) return std::nullopt;
  return port * kMidiChannels + channel;
}

// The reverse of PairIndex, as a settings key: with MIDI's 16 channels, pair 35 is port 2 and
// channel 3, and gives "2,3". Both numbers count from 0.
std::string PairKey(int pair) {
  return fmt::format("{},{}", pair / kMidiChannels, pair % kMidiChannels);
}

}  // namespace

PatchNames::PatchNames(Shell& shell) : shell_(shell) {
  shell.commands.Add({CommandId::SettingsPatchNames, When::Always,
                      [this] { ConfigurePatchNames(&shell_.frame, -1, -1); }});
}

void PatchNames::LoadPatchNames() {
  // Drops the lists of an earlier load but keeps the built-in ones at the front, where their enum
  // values index them.
  lists_.resize(kBuiltInPatchLists);
  try {
    std::ranges::move(ReadLists(), std::back_inserter(lists_));
  } catch (const std::bad_alloc&) {
    ErrorBox("Insufficient memory for all patch names");
  }
  // Runs even when memory ran out, so that the assignment refers only to lists that are there.
  ReadAssignment();
}

std::vector<PatchList> PatchNames::ReadLists() const {
  const std::filesystem::path directory = platform::ProgramDirectory();
  const std::filesystem::path ini = platform::FindInAnyCase(directory, "PATCHES.INI");
  const std::filesystem::path cache = platform::FindInAnyCase(directory, "PATCHES.BIN");
  // A cache that ended early is still used for the lists it holds, after a message; only an
  // unusable one leads to compiling.
  if (auto cached = ReadPatchCache(cache, ini)) {
    if (!cached->complete) ErrorBox("Insufficient memory for all patch names");
    return std::move(cached->lists);
  }

  shell_.frame.PaintBeforeWork();
  std::vector<PatchList> lists = CompilePatchesIni(ini, [this](int percent) {
    shell_.status.MsgLine("Compiling PATCHES.INI..." + QString::number(percent) + "% done");
  });
  shell_.status.MsgLine();
  // An empty result is not written, since ReadPatchCache would reject such a cache anyway. When
  // writing fails, the compiled lists still serve this session.
  if (!lists.empty() && !WritePatchCache(cache, lists)) ErrorBox("Cannot open binary patch file.");
  return lists;
}

// The first of several lists with the same name wins. The index fits a byte: at most 124 lists
// from the files follow the 2 built-in ones, so the highest is 125.
std::optional<uint8_t> PatchNames::FindList(std::string_view name) const {
  const auto found = std::ranges::find(lists_, name, &PatchList::name);
  if (found == lists_.end()) return std::nullopt;
  return found - lists_.begin();
}

uint8_t PatchNames::DefaultList() const {
  return FindList("General MIDI").value_or(kZeroBasedList);
}

void PatchNames::ReadAssignment() {
  const Settings& settings = shell_.settings;
  int max_port = settings.ReadIniInt(kSection, kMaxPortKey, kMaxPorts - 1);
  // A MaxPort out of range is replaced by 0 in the file too. This check also keeps the loop below
  // inside the array.
  if (max_port < 0 || max_port >= kMaxPorts) {
    max_port = 0;
    settings.WriteIniInt(kSection, kMaxPortKey, max_port);
  }

  const std::vector<Entry> entries = settings.File().ReadSection(kSection);
  // The ports above MaxPort show plain numbers.
  assignment_.fill(kZeroBasedList);
  for (int pair = 0; pair < (max_port + 1) * kMidiChannels; ++pair) {
    const auto entry = std::ranges::find(entries, PairKey(pair), &Entry::key);
    // A missing key and the name of a list that is no longer loaded end alike, with the default
    // list.
    const auto chosen = entry == entries.end() ? std::nullopt : FindList(entry->value);
    assignment_[pair] = chosen.value_or(DefaultList());
  }
}

void PatchNames::WriteAssignment() const {
  std::vector<Entry> entries;
  int max_port = 0;
  for (int pair = 0; pair < std::ssize(assignment_); ++pair) {
    if (assignment_[pair] == DefaultList()) continue;
    // Saved by name, because an index can mean another list once PATCHES.INI has changed.
    entries.push_back({PairKey(pair), lists_[assignment_[pair]].name});
    max_port = pair / kMidiChannels;
  }
  entries.push_back({kMaxPortKey, std::to_string(max_port)});
  shell_.settings.ReplaceSection(kSection, entries);
}

QString PatchNames::PatchNameText(int port, int channel, int patch) const {
  if (patch < 0 || patch >= kPatchCount) return "-none-";
  const std::optional<int> pair = PairIndex(port, channel);
  if (!pair || assignment_[*pair] == kZeroBasedList) return QString::number(patch);
  const std::string& name = lists_[assignment_[*pair]].patches[patch];
  // An unnamed patch shows its number counted from 1. The built-in "1..128" list has no names at
  // all and works through this line: patch 5 shows as 6, but as 5 under "0..127".
  return name.empty() ? QString::number(patch + 1) : PatchListText(name);
}

bool PatchNames::ConfigurePatchNames(QWidget* owner, int port, int channel) {
  const std::optional<PatchNamesChoice> choice = RunPatchNamesDialog(
      shell_, owner, lists_, {assignment_, save_changes_}, PairIndex(port, channel));
  // Cancelling leaves the assignment and the state of the check box as they were.
  if (!choice) return false;
  assignment_ = choice->assignment;
  save_changes_ = choice->save_changes;
  if (save_changes_) {
    const WaitCursor hourglass;
    WriteAssignment();
    shell_.views.BroadcastViewNotify({ChangeCode::TrackParams});
    shell_.views.BroadcastViewNotify({ChangeCode::Events});
  }
  return true;
}

}  // namespace lumarok
