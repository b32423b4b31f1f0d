/*
 * Turns the stored device names into a set of open ports, trying again after each run of the
 * dialog until an attempt succeeds or the dialog answers false. An attempt opens outputs, settles
 * the sync port, then opens inputs, and stops at the first step that fails. Each device or sync
 * port problem goes through GoOnAfter, which ends the attempt if a dialog can run and otherwise
 * lets it carry on with what did open.
 */
#include "engine/devices/port_opener.h"

#include <utility>

#include "engine/devices/device_settings.h"

namespace qez {
namespace {

using platform::MidiOpenError;

constexpr char kRecheck[] = "  Please re-check the following list of devices to use...";
constexpr char kAreYouSure[] =
    "  Are you sure?\n - Press Yes to continue anyway\n - Press No to select devices now";

std::string Explain(const MidiOpenError& error, const std::string& name) {
  if (error.reason == MidiOpenError::Reason::NoSuchDevice) {
    return "No driver is installed for the device '" + name + "'." + kRecheck;
  }
  if (error.reason == MidiOpenError::Reason::InUse) {
    return "The device '" + name +
           "' is already in use (perhaps by the MIDI Mapper) and refuses to open for another "
           "program at the same time.";
  }
  return error.text + "\n" + name;
}

bool ConfirmNoOutputs(const Host& host) {
  const std::string warning =
      "You haven't selected any MIDI *OUT* devices, so you won't be able to hear anything play!";
  return host.Ask("No MIDI Out Devices", warning + kAreYouSure);
}

bool ConfirmNoInputs(const Host& host) {
  const std::string warning =
      "You haven't selected any MIDI *IN* devices, so you won't be able to record anything!";
  return host.Ask("No MIDI In Devices", warning + kAreYouSure);
}

}  // namespace

std::optional<Ports> PortOpener::Open(platform::MidiSystem& midi) {
  if (!DeviceSettings::Exist()) {
    // A first start just makes sound. The defaults hold even where they cannot be written.
    DeviceSettings::Read().Write();
    // Keeps the question about missing inputs from coming up on a first start; the one about
    // outputs can still be asked.
    asked_about_inputs_ = true;
  }
  do {
    if (auto ports = TryToOpen(midi)) return ports;
  } while (dialog_.Run(midi, 0));
  return std::nullopt;
}

std::optional<Ports> PortOpener::TryToOpen(platform::MidiSystem& midi) {
  // Read afresh for every attempt, so that names changed since the last one count.
  const DeviceSettings settings = DeviceSettings::Read();
  // Local to the attempt: when a step fails, the devices opened so far go with it, and the next
  // attempt begins with none.
  Ports ports;
  const bool opened = OpenOutputs(midi, settings.outputs, ports) &&
                      ChooseSyncPort(settings.sync_port, ports) &&
                      OpenInputs(midi, settings.inputs, ports);
  return opened ? std::optional(std::move(ports)) : std::nullopt;
}

bool PortOpener::OpenOutputs(platform::MidiSystem& midi, const std::vector<std::string>& names,
                             Ports& ports) {
  if (names.empty() && !midi.OutputNames().empty()) {
    // `exchange` sets the flag and yields its old value, so the question is put the first time and
    // later empty lists pass at once.
    return std::exchange(asked_about_outputs_, true) || ConfirmNoOutputs(host_);
  }
  for (const std::string& name : names) {
    MidiOpenError error;
    if (auto device = midi.OpenOutput(name, error)) {
      ports.outputs.push_back(std::make_unique<OutputPort>(name, std::move(device)));
    } else if (!GoOnAfter(Explain(error, name))) {
      return false;
    }
  }
  return true;
}

bool PortOpener::OpenInputs(platform::MidiSystem& midi, const std::vector<std::string>& names,
                            Ports& ports) {
  if (names.empty() && !midi.InputNames().empty()) {
    return std::exchange(asked_about_inputs_, true) || ConfirmNoInputs(host_);
  }
  for (const std::string& name : names) {
    MidiOpenError error;
    if (auto port = InputPort::Open(midi, name, error)) {
      ports.inputs.push_back(std::move(port));
    } else if (!GoOnAfter(Explain(error, name))) {
      return false;
    }
  }
  return true;
}

bool PortOpener::ChooseSyncPort(int number, Ports& ports) const {
  if (ports.outputs.empty()) return true;
  // Settings count ports from 1, `sync_port` from 0, and the upper bound is the number that
  // actually opened. With two open outputs, 2 becomes 1, while 3 is reported.
  if (number < 1 || number > std::ssize(ports.outputs)) {
    return GoOnAfter("An invalid Sync Output Port '" + std::to_string(number) + "' was specified." +
                     kRecheck);
  }
  ports.sync_port = number - 1;
  return true;
}

// A client that has no dialog to offer makes do with what works.
bool PortOpener::GoOnAfter(const std::string& problem) const {
  host_.ShowError(problem);
  return !dialog_.CanRun();
}

}  // namespace qez
