#pragma once

#include <string_view>

#include "app/shell/shell.h"

// Each of these records its script line and sets one parameter: of one track, which gets a stream
// if it is blank, or with kAllTracks of the current and selected tracks that have one. The caller
// broadcasts. Ports and channels count from 0, and -1 is none.
namespace lumarok {

inline constexpr int kToggle = -1;  // For the next two.
void SetTrackActive(Shell& shell, int active, int track);
void SetTrackArchive(Shell& shell, int archived, int track);

void SetTrackName(Shell& shell, std::string_view name, int track);
void SetTrackLoop(Shell& shell, int count, int track);
void SetTrackTimePlus(Shell& shell, int ticks, int track);
void SetTrackKeyPlus(Shell& shell, int semitones, int track);
void SetTrackVelPlus(Shell& shell, int amount, int track);
void SetTrackPort(Shell& shell, int port, int track);
void SetTrackChannel(Shell& shell, int channel, int track);
void SetTrackPatch(Shell& shell, int patch, int track);
void SetTrackVolume(Shell& shell, int volume, int track);
void SetTrackPan(Shell& shell, int pan, int track);

}  // namespace lumarok
