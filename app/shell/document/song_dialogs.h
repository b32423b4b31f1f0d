#pragma once

#include <filesystem>
#include <optional>

#include <QString>

#include "app/shell/shell.h"

class QWidget;

// The dialogs of the File menu.
namespace lumarok {

enum SongDialogControl : int {
  kTemplateList = 702,
  kFormat0Radio = 900,
  kFormat1Radio,
  kMediaPlayerCheck = 5776,
};

// Both start in the song directory, which then follows the choice. `suggestion` may be empty.
std::optional<std::filesystem::path> AskSongToOpen(Shell& shell, const QString& caption,
                                                   const std::filesystem::path& suggestion = {});
std::optional<std::filesystem::path> AskSongToSave(Shell& shell, const QString& caption,
                                                   const std::filesystem::path& suggestion = {});

// Its name, without the extension. Asks nothing when there is only one.
std::optional<std::filesystem::path> AskTemplate(Shell& shell);

bool FileOptionsDialog(Shell& shell, QWidget* owner);

}  // namespace lumarok
