#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "app/shell/view/view_notify.h"

namespace lumarok {

class Editor;
class Snapshot;

// What a snapshot holds: one of the choices of tracks, and any of the rest.
enum class UndoFlags : uint16_t {
  NoTracks = 0,
  SelectedTracks = 1,  // With the current one.
  AllTracks = 2,
  ScrapTracks = 3,  // Those for which the clip buffer holds something.
  OneTrack = 4,

  Meters = 0x0100,
  Tempos = 0x0200,
  Markers = 0x0400,
  Selection = 0x0800,
  FromAndThru = 0x1000,
  CurrentTrack = 0x2000,
  Now = 0x4000,
};

constexpr UndoFlags operator|(UndoFlags a, UndoFlags b) {
  return static_cast<UndoFlags>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}

// The one step that the song can be taken back. It adds the row of Edit Undo.
class Undo final : ChangeListener {
 public:
  explicit Undo(Editor& editor);
  ~Undo();

  // Takes a snapshot in place of the stored step. When that fails the user is asked whether to go
  // on without; false means no, and the caller then changes nothing.
  bool PrepareUndo(UndoFlags flags, const QString& name, int track = 0);
  // For Cut: the step ends with a call of `repaste`, and cannot be redone.
  bool PrepareRepaste(UndoFlags flags, const QString& name, std::function<bool()> repaste);
  void Discard();
  // Discards the step and asks the same question.
  bool AskToGoOnWithoutUndo();

  // Exchanges the snapshot with the song, so that the next call is a redo.
  bool PerformUndo();
  bool IsUndoAvailable() const;
  QString FormatUndoMenuText() const;

 private:
  struct UndoRecord {
    std::unique_ptr<Snapshot> snapshot;  // Null when no step is stored.
    QString name;
    bool undone = false;
    std::function<bool()> repaste;
  };

  void OnChange(const ViewNotify& change) override;

  Editor& editor_;
  UndoRecord record_;
};

}  // namespace lumarok
