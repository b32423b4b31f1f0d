#pragma once

#include <cstdint>
#include <optional>

#include "app/views/faders/fader_control.h"

// What a strip takes from the song and gives to it.
namespace lumarok {

class Document;

// It has a controller, and its track has a channel to send that on.
bool IsFaderActive(const Document& document, const FaderControl& control);

// The last value that the track gives the controller in from..thru. From tick 0 on, the track's own
// volume and pan count too.
std::optional<int> LastFaderValue(const Document& document, const FaderControl& control,
                                  uint32_t from, uint32_t thru);

// Makes the strip's value the controller's at `tick`. False when memory has run out.
bool StoreFaderValue(Document& document, const FaderControl& control, uint32_t tick);

void SendFaderValue(const Document& document, const FaderControl& control, bool record);

}  // namespace lumarok
