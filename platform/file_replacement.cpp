#include "platform/file_replacement.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkDepth = 40;
constexpr mode_t kWritePermissions = S_IWUSR | S_IWGRP | S_IWOTH;
// A temporary file is named after its writer's process and a random number in this many hex
// digits; it is not made from the target's name, which may already be as long as a name can be.
constexpr std::string_view kTemporaryPrefix = ".lumarok-";
constexpr size_t kRandomDigits = 8;

std::string TemporaryName() {
  return fmt::format("{}{}-{:0{}x}", kTemporaryPrefix, getpid(), std::random_device()(),
                     kRandomDigits);
}

// The process that wrote a temporary file of this name, or 0 for any other name.
pid_t WriterOf(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  pid_t writer = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), writer);
  const std::string_view random(end, name.data() + name.size());
  const bool well_formed = error == std::errc() && writer > 0 && name.front() != '0' &&
                           random.size() == kRandomDigits + 1 && random.front() == '-' &&
                           random.find_first_not_of("0123456789abcdef", 1) == random.npos;
  return well_formed ? writer : 0;
}

bool HasEnded(pid_t process) {
  return kill(process, 0) != 0 && errno == ESRCH;
}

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

// A writer that has died leaves its temporary file behind. One that lives holds a lock on it, from
// just after it made the file until just before it renames it; in those two moments its process
// is known to be running. A process number that has been given again only keeps a file longer.
void RemoveIfLeftBehind(const fs::path& file, pid_t writer) {
  int descriptor = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0 && errno == EACCES) {
    descriptor = open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }
  if (descriptor < 0) return;
  struct stat opened = {};
  struct stat named = {};
  if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
      flock(descriptor, LOCK_EX | LOCK_NB) == 0 && HasEnded(writer) &&
      lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    unlink(file.c_str());
  }
  close(descriptor);
}

void RemoveLeftBehind(const fs::path& directory) {
  std::error_code unreadable;
  for (const auto& entry : fs::directory_iterator(directory, unreadable)) {
    if (const pid_t writer = WriterOf(entry.path().filename().native())) {
      RemoveIfLeftBehind(entry.path(), writer);
    }
  }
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

  const fs::path temporary = target_.parent_path() / TemporaryName();
  descriptor_ = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     exists ? S_IRUSR | S_IWUSR : DEFFILEMODE);
  if (!IsOpen()) return;
  temporary_ = temporary;
  flock(descriptor_, LOCK_EX);  // Where there are no locks, nothing is taken for left behind.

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
  RemoveLeftBehind(target_.parent_path());
  return true;
}

bool ReplaceFile(const fs::path& path, std::string_view contents) {
  FileReplacement file(path);
  return file.WriteAt(0, {reinterpret_cast<const uint8_t*>(contents.data()), contents.size()}) &&
         file.Commit();
}

}  // namespace platform
