/*
 * Decides whether a song file is MIDI or native and calls the matching engine function. Loading
 * goes by the path and the file's first bytes, saving by the format that the caller passes.
 */
#include "app/shell/document/song_format.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/shell/text/conversions.h"
#include "platform/regular_file.h"

namespace lumarok {
namespace {

bool HasNativeMagic(const std::filesystem::path& path) {
  constexpr std::string_view kMagic = kNativeSongMagic;
  std::array<uint8_t, kMagic.size()> start;
  const platform::RegularFile file(path);
  return file.IsOpen() && file.ReadAt(0, start) && std::ranges::equal(start, kMagic);
}

}  // namespace

SongFormat FormatOfFile(const std::filesystem::path& path) {
  const QString text = FromPath(path).toLower();
  const bool named_midi = text.contains(".mid") || text.contains(".mff");
  // The extension may stand anywhere in the path, but the first bytes overrule it: a native song
  // named tune.mid is read as native.
  return named_midi && !HasNativeMagic(path) ? SongFormat::Midi : SongFormat::Native;
}

SongFormat FormatForName(const std::filesystem::path& path) {
  const QString text = FromPath(path).toLower();
  // A name in .midi needs its own test, since it does not end with .mid.
  const bool midi = text.endsWith(".mid") || text.endsWith(".midi") || text.endsWith(".mff");
  return midi ? SongFormat::Midi : SongFormat::Native;
}

HSEQ LoadSongFile(const std::filesystem::path& path) {
  const auto load = FormatOfFile(path) == SongFormat::Midi ? SEQLOADMIDIFILE : SEQLOADQUORVANEFILE;
  return load(path.c_str(), 0);
}

bool SaveSongFile(HSEQ sequence, const std::filesystem::path& path, SongFormat format) {
  const auto save = format == SongFormat::Midi ? SEQSAVEMIDIFILE : SEQSAVEQUORVANEFILE;
  return save(sequence, path.c_str(), nullptr);
}

}  // namespace lumarok
