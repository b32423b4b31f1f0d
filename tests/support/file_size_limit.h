/*
 * Caps file sizes while it lives; with SIGXFSZ ignored, oversized writes fail with EFBIG instead
 * of ending the process.
 */
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace test {

// Makes the disk look full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &before_);
    // Only the soft limit moves, since an unprivileged process cannot raise a lowered hard one.
    const rlimit limit = {bytes, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, handler_);
  }

 private:
  sighandler_t handler_;
  rlimit before_ = {};
};

}  // namespace test
