#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QString>

#include <qezseq.h>

// The lists of instrument names: PATCHES.INI, and PATCHES.BIN, which is the same compiled.
namespace lumarok {

inline constexpr int kPatchCount = kMaxDataByte + 1;

// Its texts are the bytes of the file: see PatchListText.
struct PatchList {
  std::string name;
  std::array<std::string, kPatchCount> patches;
  bool operator==(const PatchList&) const = default;
};

// The lists that only show numbers come before those of the files.
enum BuiltInPatchList : uint8_t { kZeroBasedList, kOneBasedList, kBuiltInPatchLists };

// Lists are UTF-8, or Windows-1252 where they come from older programs.
QString PatchListText(const std::string& bytes);

// `progress` gets a percentage before each list.
std::vector<PatchList> CompilePatchesIni(const std::filesystem::path& ini,
                                         const std::function<void(int)>& progress);

struct PatchCache {
  std::vector<PatchList> lists;
  // False when a record that holds no block (its size all ones) ended the reading. The lists
  // before it are there.
  bool complete = true;
};

// Nothing when the cache is missing, damaged or older than `ini`.
std::optional<PatchCache> ReadPatchCache(const std::filesystem::path& cache,
                                         const std::filesystem::path& ini);
bool WritePatchCache(const std::filesystem::path& cache, std::span<const PatchList> lists);

}  // namespace lumarok
