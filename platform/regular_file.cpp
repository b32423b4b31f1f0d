#include "platform/regular_file.h"

#include <fstream>
#include <new>

namespace platform {

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path,
                                           uintmax_t max_size) try {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);  // Fails for any other kind.
  if (error || size > max_size) return std::nullopt;

  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string contents(size, '\0');
  if (!file.read(contents.data(), std::ssize(contents))) return std::nullopt;
  return contents;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

}  // namespace platform
