#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "app/shell/shell.h"

namespace lumarok {

// Which of the song's material a copy, cut or paste is about.
struct Material {
  bool events = true;
  bool tempos = false;
  bool meters = false;
  bool markers = false;
};

// Of the current and selected tracks.
struct CopyRequest {
  uint32_t from = 0;
  uint32_t thru = 0;
  Material material;
  bool use_filter = false;
  bool delete_hole = false;  // Cut only.
};

enum class PasteMode { Blend, Replace, Slide };

struct PasteRequest {
  uint32_t to = 0;
  int repetitions = 1;
  PasteMode mode = PasteMode::Blend;
  Material material;
  int track_offset = 0;          // Each slot goes to its own track plus this,
  std::optional<int> one_track;  // or all of them go here.
};

// A command that is made of several steps looks after undo and the broadcast itself.
struct ScrapControl {
  QString name;  // For the progress box and the undo step.
  bool undo = true;
  bool broadcast = true;
};

// The program's own clipboard for song material, kept by the track it came from.
class ScrapBuffer {
 public:
  bool CopyToScrap(const CopyRequest& request, const ScrapControl& control);
  bool CutToScrap(const CopyRequest& request, const ScrapControl& control);
  bool PasteFromScrap(const PasteRequest& request, const ScrapControl& control);

  void EmptyScrapBuffer();
  bool ScrapHasData() const;
  // Rescales the material and its length.
  void SetPpq(uint16_t ppq);
};

}  // namespace lumarok
