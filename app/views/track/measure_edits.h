#pragma once

#include <cstdint>

#include "app/edit/scrap_buffer.h"

// What the measure pane does to whole measures of the current and selected tracks.
namespace lumarok {

class Document;
class Editor;

// The rows of Insert Measures and Delete Measures.
void AddMeasureCommands(Editor& editor);

// Where the block From..Thru is to go: its first track, and its start.
struct BlockDrop {
  int track;
  uint32_t tick;
  bool copy;
};

// False when a part of the block would be lost past the last track or the last tick.
bool BlockFits(const Document& document, const BlockDrop& drop);
// Goes by way of the clip buffer. From, Thru, the selection, the current track and Now follow.
void DropBlock(Editor& editor, const BlockDrop& drop, PasteMode mode);

}  // namespace lumarok
