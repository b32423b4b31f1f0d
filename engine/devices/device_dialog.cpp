/*
 * Runs the device choice as a record that the host displays and a small state machine that answers
 * its clicks. Run fills the record from the settings and the names of the devices present, then
 * calls the host; clicks come back through Handle, which edits the record in place until OK or
 * Cancel settles the state. OK reads the record back into the settings file. The list items point
 * into strings that Run holds, so the record is good only until Run returns.
 */
#include "engine/devices/device_dialog.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/devices/device_settings.h"
#include "engine/host/settings_file.h"
#include "platform/text.h"

namespace qez {
namespace {

using Names = std::vector<std::string>;
using Items = std::span<DeviceListItem>;
using EditText = decltype(DeviceDialog::period);

constexpr std::pair<DeviceControl, TimerPrecision> kPresets[] = {
    {DeviceControl::Low, {10, 5}},
    {DeviceControl::Medium, {5, 2}},
    {DeviceControl::High, {2, 1}},
};

// Taking the array by reference keeps its size, so sizeof bounds the text to the whole field.
void ShowNumber(EditText& edit, int number) {
  std::snprintf(edit, sizeof edit, "%d", number);
}

// The whole text must be one number: "12" gives 12, while "12ms", an empty field or a number too
// big for an int gives nothing. strnlen stops at the end of the field if the host left no
// terminator.
std::optional<int> NumberIn(const EditText& edit) {
  const std::string_view text = platform::Trimmed({edit, strnlen(edit, sizeof edit)});
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

Items OutputsOf(DeviceDialog& dialog) {
  return {dialog.outputs, dialog.output_count};
}

Names Selected(Items items) {
  Names names;
  for (const DeviceListItem& item : items) {
    if (item.selected) names.push_back(item.name);
  }
  return names;
}

// The items point into `devices`.
std::vector<DeviceListItem> MakeList(const Names& devices, const Names& configured) {
  std::vector<DeviceListItem> items;
  for (const std::string& name : devices) {
    items.push_back({name.c_str(), std::ranges::count(configured, name) > 0});
  }
  return items;
}

void ShowPrecision(DeviceDialog& dialog, TimerPrecision precision) {
  ShowNumber(dialog.period, precision.period);
  ShowNumber(dialog.resolution, precision.resolution);
  // Custom stands unless both numbers match a preset: 5 and 2 select Medium, 5 and 1 stay Custom.
  dialog.precision = DeviceControl::Custom;
  for (const auto& [button, preset] : kPresets) {
    if (preset == precision) dialog.precision = button;
  }
}

void ShowSettings(DeviceDialog& dialog, const DeviceSettings& settings) {
  // The key is the position in the configured list, and names not in it share the end position.
  // Devices A, B, C with C, A configured become C, A, B; stability keeps the unconfigured ones in
  // the system's order.
  std::ranges::stable_sort(OutputsOf(dialog), {}, [&](const DeviceListItem& item) {
    return std::ranges::find(settings.outputs, item.name);
  });
  const int selected = static_cast<int>(Selected(OutputsOf(dialog)).size());
  // With nothing selected the upper bound would be 0, below the lower one, which std::clamp does
  // not allow; hence the inner max.
  ShowNumber(dialog.sync_port, std::clamp(settings.sync_port, 1, std::max(selected, 1)));
  ShowPrecision(dialog, settings.precision);
}

// Falls back to 1 rather than to the nearest port: "3" with two outputs selected gives 1, as does
// text that is no number.
int ValidSyncPort(DeviceDialog& dialog) {
  const int port = NumberIn(dialog.sync_port).value_or(0);
  return port >= 1 && port <= std::ssize(Selected(OutputsOf(dialog))) ? port : 1;
}

void React(DeviceDialog& dialog, DeviceControl control) {
  if (control == DeviceControl::MoveToTop) {
    // The order of the list becomes the port order on OK, so this renumbers ports; the selected
    // devices keep their order among themselves.
    std::ranges::stable_partition(OutputsOf(dialog), &DeviceListItem::selected);
  } else if (control == DeviceControl::Outputs || control == DeviceControl::SyncPort) {
    ShowNumber(dialog.sync_port, ValidSyncPort(dialog));
  } else if (control == DeviceControl::Custom) {
    dialog.precision = control;
    dialog.focus = DeviceControl::Period;
  }
  for (const auto& [button, preset] : kPresets) {
    if (button == control) ShowPrecision(dialog, preset);
  }
}

}  // namespace

bool DeviceDialogRules::Run(platform::MidiSystem& midi, uintptr_t parent) {
  if (!CanRun()) return false;
  const DeviceSettings settings = DeviceSettings::Read();
  // These names must outlive the dialog, since the list items keep only pointers to their
  // characters.
  const Names input_names = midi.InputNames();
  const Names output_names = midi.OutputNames();
  std::vector<DeviceListItem> inputs = MakeList(input_names, settings.inputs);
  std::vector<DeviceListItem> outputs = MakeList(output_names, settings.outputs);

  Showing showing = {{.inputs = inputs.data(),
                      .outputs = outputs.data(),
                      .input_count = static_cast<uint16_t>(inputs.size()),
                      .output_count = static_cast<uint16_t>(outputs.size())}};
  ShowSettings(showing.dialog, settings);

  // Remembers an enclosing run, so that a dialog opened from inside another one gets the clicks
  // and the outer one resumes afterwards.
  Showing* const outer = std::exchange(showing_, &showing);
  host_.Services().run_device_dialog(host_.Services().context, parent, &showing.dialog);
  showing_ = outer;
  // If the host returns while the state is still Open, that counts as not accepted.
  return showing.state == DialogState::Accepted;
}

DialogState DeviceDialogRules::Handle(DeviceDialog* dialog, DeviceControl control) {
  if (!showing_ || dialog != &showing_->dialog) return DialogState::Cancelled;
  DialogState& state = showing_->state;
  // Once settled, further clicks only get the same answer and cannot write the settings again.
  if (state != DialogState::Open) return state;

  // A request for focus lasts for one answer; an earlier click on Custom must not pull the focus
  // back later.
  dialog->focus = DeviceControl::None;
  if (control == DeviceControl::Ok) return state = Accept(*dialog);
  if (control == DeviceControl::Cancel) return state = DialogState::Cancelled;
  React(*dialog, control);
  return state;
}

DialogState DeviceDialogRules::Accept(DeviceDialog& dialog) const {
  // Starts from the file's present values, so a period or resolution that cannot be read from its
  // field keeps the stored one.
  DeviceSettings settings = DeviceSettings::Read();
  settings.inputs = Selected({dialog.inputs, dialog.input_count});
  settings.outputs = Selected(OutputsOf(dialog));
  if (settings.inputs.size() > kMaxPorts || settings.outputs.size() > kMaxPorts) {
    const std::string limit = std::to_string(kMaxPorts);
    host_.ShowError("Sorry, no more than " + limit + " input devices and " + limit +
                    " output devices are supported.");
    // Staying Open lets the user correct the selection; nothing has been written yet.
    return DialogState::Open;
  }

  TimerPrecision& precision = settings.precision;
  precision.period = NumberIn(dialog.period).value_or(precision.period);
  precision.resolution = NumberIn(dialog.resolution).value_or(precision.resolution);
  settings.sync_port = ValidSyncPort(dialog);
  if (settings.Write()) return DialogState::Accepted;
  host_.ShowError("Cannot write " + SettingsFile().Path().string());
  return DialogState::Open;
}

}  // namespace qez
