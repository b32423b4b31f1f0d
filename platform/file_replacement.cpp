#include "platform/file_replacement.h"

#include <cerrno>
#include <random>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkDepth = 40;
constexpr mode_t kWritePermissions = S_IWUSR | S_IWGRP | S_IWOTH;

// Also follows a link whose target does not exist yet.
fs::path FollowLinks(fs::path path) {
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    std::error_code not_a_link;
    const fs::path target = fs::read_symlink(path, not_a_link);
    if (not_a_link) break;
    path = path.parent_path() / target;
  }
  return path;
}

// The mode bits are looked at as well, since access() lets the superuser write anything.
bool MayReplace(const fs::path& path, const struct stat& status) {
  return S_ISREG(status.st_mode) && (status.st_mode & kWritePermissions) &&
         access(path.c_str(), W_OK) == 0;
}

// Makes a rename survive a power cut, on file systems that can.
void SyncDirectory(const fs::path& directory) {
  const int descriptor = open((directory / ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& path) : target_(FollowLinks(path)) {
  struct stat old = {};
  const bool exists = stat(target_.c_str(), &old) == 0;
  if (exists ? !MayReplace(target_, old) : errno != ENOENT || !target_.has_filename()) return;

  // Not made from the target's name, which may already be as long as a name can be.
  const fs::path temporary =
      target_.parent_path() / fmt::format(".lumarok-{}-{:08x}", getpid(), std::random_device()());
  descriptor_ = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     exists ? S_IRUSR | S_IWUSR : DEFFILEMODE);
  if (!IsOpen()) return;
  temporary_ = temporary;

  if (exists) {
    // Both are best effort: some file systems have neither owners nor permissions.
    std::ignore = fchown(descriptor_, geteuid() == 0 ? old.st_uid : geteuid(), old.st_gid);
    fchmod(descriptor_, old.st_mode & ACCESSPERMS);
  }
}

FileReplacement::~FileReplacement() {
  if (IsOpen()) close(descriptor_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool FileReplacement::WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
  while (!failed_ && !bytes.empty()) {
    const ssize_t written =
        pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written > 0) {
      bytes = bytes.subspan(written);
      offset += written;
    } else {
      failed_ = written == 0 || errno != EINTR;
    }
  }
  return !failed_;
}

bool FileReplacement::Commit() {
  if (!IsOpen() || failed_) return false;
  const bool synced = fsync(descriptor_) == 0 || errno == EINVAL;  // EINVAL: it has no such thing.
  const bool closed = close(std::exchange(descriptor_, -1)) == 0;
  if (!synced || !closed || rename(temporary_.c_str(), target_.c_str()) != 0) return false;
  temporary_.clear();
  SyncDirectory(target_.parent_path());
  return true;
}

bool ReplaceFile(const fs::path& path, std::string_view contents) {
  FileReplacement file(path);
  return file.WriteAt(0, {reinterpret_cast<const uint8_t*>(contents.data()), contents.size()}) &&
         file.Commit();
}

}  // namespace platform
