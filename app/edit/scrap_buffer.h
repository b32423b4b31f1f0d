#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

#include <qezseq.h>

namespace lumarok {

class ClipboardOffer;
class Editor;
struct Scrap;

// Which of the song's material a copy, cut or paste is about.
struct Material {
  bool events = true;
  bool tempos = false;
  bool meters = false;
  bool markers = false;

  // How many of the last three.
  int MapCount() const { return tempos + meters + markers; }
  bool Any() const { return events || MapCount() > 0; }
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
  explicit ScrapBuffer(Editor& editor);
  ~ScrapBuffer();

  // These are false when they are refused, cancelled or fail. A Cut then has taken nothing, and a
  // cancelled Paste has performed the undo step.
  bool CopyToScrap(const CopyRequest& request, const ScrapControl& control);
  bool CutToScrap(const CopyRequest& request, const ScrapControl& control);
  bool PasteFromScrap(const PasteRequest& request, const ScrapControl& control);

  void EmptyScrapBuffer();
  bool ScrapHasData() const { return scrap_ != nullptr; }
  // Null while it is empty.
  const Scrap* Contents() const { return scrap_.get(); }
  // Takes over a whole song in place of what it held; 0 just empties it.
  void Replace(HSEQ song);
  // The contents as a song, its streams numbered by their slots; 0 while it is empty.
  HSEQ AsSong() const;
  // Rescales the material and its length.
  void SetPpq(uint16_t ppq);

 private:
  bool Fill(const CopyRequest& request, const QString& name, bool may_cancel);
  bool PrepareCutUndo(const CopyRequest& request, const QString& name);
  bool PreparePasteUndo(const PasteRequest& request, const QString& name);
  void MatchSongPpq();
  void Broadcast(const Material& material);

  Editor& editor_;
  std::unique_ptr<Scrap> scrap_;
  std::unique_ptr<ClipboardOffer> offer_;
};

}  // namespace lumarok
