#pragma once

#include <memory>

#include "app/edit/scrap/scrap.h"
#include "app/edit/scrap_buffer.h"

// The two halves of a Cut. Only the first can fail, and it changes nothing.
namespace lumarok {

class Tally;

// Meters can only be taken along with whole measures.
bool CoversWholeMeasures(HSEQ song, uint32_t from, uint32_t thru);

// Null when the range holds none of the material. Throws std::bad_alloc and Tally::Cancelled.
std::unique_ptr<Scrap> CopyMaterial(const Editor& editor, const CopyRequest& request, Tally& tally);
void RemoveMaterial(const Editor& editor, const CopyRequest& request);

}  // namespace lumarok
