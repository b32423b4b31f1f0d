#pragma once

#include <qezseq.h>

namespace lumarok {

// The widgets of the engine's "MIDI Devices" dialog. DLGPROC has its rules and decides its end.
void RunDeviceDialog(DeviceDialog& record);

}  // namespace lumarok
