#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/devices/device_dialog.h"
#include "engine/devices/devices.h"
#include "engine/host/host.h"
#include "platform/midi_system.h"

namespace qez {

// Opens the devices that the settings name, with the user's help where that fails.
class PortOpener {
 public:
  PortOpener(const Host& host, DeviceDialogRules& dialog) : host_(host), dialog_(dialog) {}

  // Nothing when the user has given up.
  std::optional<Ports> Open(platform::MidiSystem& midi);

 private:
  // These answer false, or nothing, when the dialog is called for.
  std::optional<Ports> TryToOpen(platform::MidiSystem& midi);
  bool OpenOutputs(platform::MidiSystem& midi, const std::vector<std::string>& names, Ports& ports);
  bool OpenInputs(platform::MidiSystem& midi, const std::vector<std::string>& names, Ports& ports);
  bool ChooseSyncPort(int number, Ports& ports) const;
  bool GoOnAfter(const std::string& problem) const;

  const Host& host_;
  DeviceDialogRules& dialog_;
  // The questions about having no devices are asked only once.
  bool asked_about_outputs_ = false;
  bool asked_about_inputs_ = false;
};

}  // namespace qez
