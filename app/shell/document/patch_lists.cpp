#include "app/shell/document/patch_lists.h"

#include <charconv>

#include "app/shell/text/conversions.h"
#include "app/shell/text/little_endian.h"
#include "platform/file_replacement.h"
#include "platform/ini_file.h"
#include "platform/regular_file.h"

namespace lumarok {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxLists = 126 - kBuiltInPatchLists;
constexpr size_t kMaxPatchName = 127;  // Characters.
constexpr size_t kMaxCharacterSize = 4;
constexpr size_t kOffsetsSize = kPatchCount * sizeof(uint16_t);
constexpr uintmax_t kMaxCacheSize = 16 << 20;  // Well above what full lists come to.
// A block size that no block can have: the record holds no list.
constexpr uint32_t kNoBlock = UINT32_MAX;

static_assert(kPatchCount * (kMaxPatchName * kMaxCharacterSize + 1) <= UINT16_MAX,
              "every name of a full block can be reached through its 16-bit offset");

bool IsContinuationByte(char byte) {
  constexpr unsigned kTopTwoBits = 0xC0;
  constexpr unsigned kContinuation = 0x80;
  return (static_cast<unsigned char>(byte) & kTopTwoBits) == kContinuation;
}

// The first 127 characters, up to any NUL. A name in UTF-8 is cut between characters: a part of
// one would make it read as Windows-1252, in which every byte is a character.
std::string CutPatchName(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  if (!QByteArrayView(name).isValidUtf8()) return std::string(name.substr(0, kMaxPatchName));
  size_t end = 0;
  for (size_t characters = 0; characters < kMaxPatchName && end < name.size(); ++characters) {
    do {
      ++end;
    } while (end < name.size() && IsContinuationByte(name[end]));
  }
  return std::string(name.substr(0, end));
}

PatchList CompileList(const platform::IniSections& file, const std::string& name) {
  PatchList list{name};
  const std::vector<platform::IniFile::Entry> entries = file.ReadSection(name);
  // Backwards, because of two equal keys the first counts.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const std::string& key = entry->key;
    size_t patch = 0;
    std::from_chars(key.data(), key.data() + key.size(), patch);
    if (patch < kPatchCount && key == std::to_string(patch)) {
      list.patches[patch] = CutPatchName(entry->value);
    }
  }
  return list;
}

// The offset of each name, and then the names with their terminators, padded to an even size.
std::string PackBlock(const PatchList& list) {
  std::string offsets;
  std::string names;
  for (const std::string& name : list.patches) {
    AppendField<uint16_t>(offsets, names.size());
    names += name + '\0';
  }
  names.resize(names.size() + names.size() % 2);
  return offsets + names;
}

bool UnpackBlock(std::string_view block, PatchList& list) {
  if (block.size() < kOffsetsSize) return false;
  FieldReader offsets(block);
  const std::string_view names = block.substr(kOffsetsSize);
  for (std::string& name : list.patches) {
    const size_t start = offsets.Take<uint16_t>();
    const size_t end = names.find('\0', start);
    if (end == names.npos) return false;
    name = names.substr(start, end - start);
    if (CutPatchName(name) != name) return false;
  }
  return true;
}

// A missing file counts as the oldest of all.
fs::file_time_type ModificationTime(const fs::path& path) {
  std::error_code ignored;
  return fs::last_write_time(path, ignored);
}

}  // namespace

QString PatchListText(const std::string& bytes) {
  return QByteArrayView(bytes).isValidUtf8() ? QString::fromStdString(bytes) : FromSongText(bytes);
}

std::vector<PatchList> CompilePatchesIni(const fs::path& ini,
                                         const std::function<void(int)>& progress) {
  const platform::IniSections file(ini);
  std::vector<platform::IniFile::Entry> names = file.ReadSection("List of Lists");
  names.resize(std::min(names.size(), kMaxLists));
  std::vector<PatchList> lists;
  for (const platform::IniFile::Entry& name : names) {
    constexpr size_t kWhole = 100;
    progress(kWhole * (kBuiltInPatchLists + lists.size()) / (kBuiltInPatchLists + names.size()));
    lists.push_back(CompileList(file, name.key));
  }
  return lists;
}

std::optional<PatchCache> ReadPatchCache(const fs::path& cache, const fs::path& ini) {
  if (ModificationTime(ini) > ModificationTime(cache)) return std::nullopt;
  const std::string bytes = platform::ReadRegularFile(cache, kMaxCacheSize).value_or("");
  FieldReader fields(bytes);
  PatchCache read;
  for (size_t count = std::min<size_t>(fields.Take<uint16_t>(), kMaxLists); count > 0; --count) {
    PatchList list{std::string(fields.TakeBytes(fields.Take<uint16_t>()))};
    const uint32_t block_size = fields.Take<uint32_t>();
    if (block_size == kNoBlock) {
      read.complete = false;
      break;
    }
    if (!UnpackBlock(fields.TakeBytes(block_size), list)) return std::nullopt;
    read.lists.push_back(std::move(list));
  }
  // No cache is ever written without a list.
  if (fields.Overrun() || (read.lists.empty() && read.complete)) return std::nullopt;
  return read;
}

bool WritePatchCache(const fs::path& cache, std::span<const PatchList> lists) {
  std::string bytes;
  AppendField<uint16_t>(bytes, lists.size());
  for (const PatchList& list : lists) {
    const std::string block = PackBlock(list);
    AppendField<uint16_t>(bytes, list.name.size());
    bytes += list.name;
    AppendField<uint32_t>(bytes, block.size());
    bytes += block;
  }
  return platform::ReplaceFile(cache, bytes);
}

}  // namespace lumarok
