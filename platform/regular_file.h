#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole of an ordinary file. Nothing when it cannot be read, is too long or is something else,
// such as a pipe or a device, which could keep the caller waiting for ever.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path,
                                           uintmax_t max_size = UINTMAX_MAX);

}  // namespace platform
