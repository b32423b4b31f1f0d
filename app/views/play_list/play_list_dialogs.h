#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "app/shell/shell.h"
#include "app/views/play_list/play_list.h"

class QWidget;

namespace lumarok {

enum SongDelayControl : int {
  kNoDelayRadio = 900,
  kKeyPressRadio,
  kWaitRadio,
  kSecondsField = 2323,
};

std::optional<int> AskSongDelay(Shell& shell, QWidget* owner, int delay);

// The song directory follows the choice.
std::optional<std::filesystem::path> AskSongToAdd(Shell& shell, QWidget* owner);

// Both explain their failures. A set that cannot be read has no songs.
std::optional<std::vector<PlayListEntry>> AskAndReadSet(Shell& shell, QWidget* owner);
void AskAndWriteSet(Shell& shell, QWidget* owner, const std::vector<PlayListEntry>& entries);

}  // namespace lumarok
