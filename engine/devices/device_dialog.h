#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/host/host.h"
#include "platform/midi_system.h"

namespace qez {

// The rules of the "MIDI Devices" dialog. The host only shows the record and reports the clicks.
class DeviceDialogRules {
 public:
  explicit DeviceDialogRules(const Host& host) : host_(host) {}

  bool CanRun() const { return host_.Services().run_device_dialog != nullptr; }
  // True after OK; the choice is then in the settings file.
  // `midi` is only used before the dialog shows, so the engine may be stopped from inside it.
  bool Run(platform::MidiSystem& midi, uintptr_t parent);
  // Cancelled for any record but that of the dialog being run.
  DialogState Handle(DeviceDialog* dialog, DeviceControl control);

 private:
  struct Showing {
    DeviceDialog dialog = {};
    DialogState state = DialogState::Open;
  };

  DialogState Accept(DeviceDialog& dialog) const;

  const Host& host_;
  Showing* showing_ = nullptr;
};

}  // namespace qez
