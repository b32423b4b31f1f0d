#pragma once

#include <chrono>
#include <filesystem>

#include <qezseq.h>

#include "app/shell/document/auto_save.h"
#include "app/shell/document/song_format.h"
#include "app/shell/shell.h"

namespace lumarok {

class ChangeListener;

// The template that the program starts with.
inline constexpr char kNormalTemplate[] = "Normal";

// Everything that replaces or writes the whole song. It adds the File menu's rows for that, the
// recent files, Send and Auto Save. Every failure is reported to the user.
class SongFiles {
 public:
  explicit SongFiles(Shell& shell);

  // Installs a loaded song and answers the previous one, which the caller destroys. The caller has
  // broadcast DocumentClosing first.
  HSEQ SetDocumentSequence(HSEQ sequence, const std::filesystem::path& path,
                           const ChangeListener* sender = nullptr);

  // " has changed. Save it?" False when the user cancels or the save fails.
  bool OfferToSave();

  // Neither asks about changes. A failure leaves an empty, untitled song.
  bool OpenDocumentFile(const std::filesystem::path& path);
  void NewFromTemplate(const std::filesystem::path& name);
  void MergeIntoClipBuffer(const std::filesystem::path& path);

  // In the format that the song was loaded in; for an untitled song, like the next.
  bool Save();
  bool AskAndSaveAs();
  bool SaveAs(const std::filesystem::path& path);
  // A native file of the song, which keeps its name and its changes.
  bool SaveCopy(const std::filesystem::path& path);
  bool ExtractClipBuffer(const std::filesystem::path& path);

  // A bare name lies in the song directory, and one without an extension is a native song.
  std::filesystem::path CompleteSongPath(const std::filesystem::path& name) const;
  // The file that Open takes `name` to mean: the same, but found in any case.
  std::filesystem::path ResolveSongPath(const std::filesystem::path& name) const;

  // A song without statistics gets them, whatever the mode.
  enum class StatsMode {
    EditingTime,  // Adds the time since the last update.
    Revision,     // The same, and counts a revision if the song has changes.
    Opened,       // Only starts the clock.
  };
  void UpdateFileStats(StatsMode mode);

  // The frame calls this every five seconds, unless a song plays or a dialog is up.
  void CheckAutoSave(AutoSave::Clock::time_point now = AutoSave::Clock::now()) {
    auto_save_.Check(now);
  }

 private:
  enum class OpenAs { Song, Template };

  bool OpenDocument(const std::filesystem::path& path, OpenAs as);
  void CloseDocument();
  void StoreDocumentState(StatsMode mode);
  bool WriteDocument(const std::filesystem::path& path, SongFormat format);

  Shell& shell_;
  AutoSave auto_save_;
  SongFormat format_ = SongFormat::Native;
  std::chrono::steady_clock::time_point editing_mark_ = std::chrono::steady_clock::now();
};

}  // namespace lumarok
