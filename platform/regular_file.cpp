/*
 * Opens a path for reading, keeps the descriptor only if it belongs to an ordinary file, and reads
 * at explicit offsets. ReadRegularFile uses this to fetch a whole file, checking its size before
 * allocating.
 */
#include "platform/regular_file.h"

#include <cerrno>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Without O_NONBLOCK, merely opening a pipe would wait for its writer.
RegularFile::RegularFile(const std::filesystem::path& path)
    : descriptor_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
  if (!IsOpen()) return;
  struct stat status = {};
  // Asking the descriptor and not the path makes sure that the answer concerns the very file that
  // was opened.
  if (fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode)) {
    size_ = status.st_size;
  } else {
    close(std::exchange(descriptor_, -1));
  }
}

RegularFile::~RegularFile() {
  if (IsOpen()) close(descriptor_);
}

bool RegularFile::ReadAt(uint64_t offset, std::span<uint8_t> bytes) const {
  while (!bytes.empty()) {
    const ssize_t read = pread(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    // pread may deliver less than was asked for; the loop then goes on behind what has arrived.
    if (read > 0) {
      bytes = bytes.subspan(read);
      offset += read;
    } else if (read == 0 || errno != EINTR) {
      // 0 is the end of the file. errno means something only after a negative result, and EINTR
      // just calls for another try.
      return false;
    }
  }
  return true;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path,
                                           uintmax_t max_size) try {
  const RegularFile file(path);
  if (!file.IsOpen() || file.Size() > max_size) return std::nullopt;
  std::string contents(file.Size(), '\0');
  const std::span bytes(reinterpret_cast<uint8_t*>(contents.data()), contents.size());
  if (!file.ReadAt(0, bytes)) return std::nullopt;
  return contents;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}

}  // namespace platform
