#pragma once

#include <filesystem>

#include <qezseq.h>

#include "app/shell/shell.h"

namespace lumarok {

class ChangeListener;

// Everything that replaces or writes the whole song. It adds the File menu's rows for that, the
// recent files, Send and Auto Save.
class SongFiles {
 public:
  explicit SongFiles(Shell& shell);
  ~SongFiles();

  // Installs a loaded song and answers the previous one, which the caller destroys. The caller has
  // broadcast DocumentClosing first.
  HSEQ SetDocumentSequence(HSEQ sequence, const std::filesystem::path& path,
                           const ChangeListener* sender = nullptr);

  // " has changed. Save it?" False when the user cancels or the save fails.
  bool OfferToSave();

  // Neither asks about changes. A failure is reported and leaves an empty, untitled song.
  bool OpenDocumentFile(const std::filesystem::path& path);
  void NewFromTemplate(const std::filesystem::path& name);

  // The file that Open takes `name` to mean.
  std::filesystem::path ResolveSongPath(const std::filesystem::path& name) const;

  // The frame calls this every five seconds.
  void CheckAutoSave();
};

}  // namespace lumarok
