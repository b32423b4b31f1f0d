#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QString>

class QWidget;

namespace lumarok {

enum FileDialogControl : int { kFileTypeCombo = 1136, kFileNameField = 1152, kFileExtraButton };

struct FileType {
  QString label;     // "MIDI File (*.mid;*.mff)"
  QString patterns;  // "*.mid;*.mff", matched in any case. The first gives the default extension.
};

struct FileQuestion {
  QString caption;  // Without one, "Open" or "Save As".
  std::vector<FileType> types;
  size_t first_type = 0;
  std::filesystem::path directory;
  QString name;
  QWidget* owner = nullptr;

  // One more button, if it has a label. Both functions get the file that is named at the moment.
  struct {
    QString label;
    std::function<void(QWidget* dialog, const std::filesystem::path& file)> on_click;
    std::function<bool(const std::filesystem::path& file)> enabled;
  } button;
};

// A file that exists.
std::optional<std::filesystem::path> AskFileToOpen(const FileQuestion& question);
// Adds the chosen type's extension to a name without one, and asks before a file is replaced.
std::optional<std::filesystem::path> AskFileToSave(const FileQuestion& question);

}  // namespace lumarok
