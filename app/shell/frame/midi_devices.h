#pragma once

#include <QObject>

#include "app/shell/shell.h"

namespace lumarok {

// The program's hold on the MIDI devices. It lends them to other programs while it is not the
// active one (ShareDrivers), and adds the row of the MIDI Devices command.
class MidiDevices : public QObject {
 public:
  explicit MidiDevices(Shell& shell);

 private:
  void ConfigureMidiDevices();
  void OnApplicationState(Qt::ApplicationState state);
  void EndForLackOfDevices();

  Shell& shell_;
  bool engine_asleep_ = false;
  bool busy_ = false;  // The engine's own boxes change the activation too.
};

}  // namespace lumarok
