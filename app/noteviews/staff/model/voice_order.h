#pragma once

#include "app/noteviews/staff/model/notation.h"

namespace lumarok::staff {

// Exchanges stretches of the voices so that the earlier ones have the lower notes.
void OrderVoices(Voices& voices);

}  // namespace lumarok::staff
