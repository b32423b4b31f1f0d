#pragma once

#include <string_view>

#include <QString>

#include <qezseq.h>

#include "app/shell/shell.h"

// Moving the sound of a wave event to and from files and the desktop's clipboard. Each answers
// whether it was done, and has told the user why not. A failure leaves the event as it was.
namespace lumarok {

bool LoadWaveFile(Shell& shell, EventRecord& event);
bool SaveWaveFile(Shell& shell, const EventRecord& event);

bool CopyWaveToClipboard(const Shell& shell, const EventRecord& event);
bool PasteWaveFromClipboard(Shell& shell, EventRecord& event);
bool IsWaveOnClipboard();

bool WaveEventHasData(const Shell& shell, const EventRecord& event);

// One line about an event's data: "2.00 sec @22KHz PCM 8-bit Mono, 43K".
QString DescribeWave(std::string_view image);

}  // namespace lumarok
