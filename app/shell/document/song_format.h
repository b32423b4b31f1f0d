#pragma once

#include <filesystem>

#include <qezseq.h>

// Which of the engine's readers and writers a song file belongs to. After a failure,
// SEQGETFILEERROR gives the reason.
namespace lumarok {

enum class SongFormat { Native, Midi };

// How an existing file is read: a native song by its first bytes, anything else by its path.
SongFormat FormatOfFile(const std::filesystem::path& path);
// How a file of that name is written when nothing else decides.
SongFormat FormatForName(const std::filesystem::path& path);

// A new sequence, or 0.
HSEQ LoadSongFile(const std::filesystem::path& path);
bool SaveSongFile(HSEQ sequence, const std::filesystem::path& path, SongFormat format);

}  // namespace lumarok
