#include "platform/mail.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindMailer() {
  const char* search_path = std::getenv("PATH");
  std::istringstream directories(search_path ? search_path : "");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const fs::path program = fs::path(directory) / "xdg-email";
    // A relative entry would run whatever lies beside a song.
    if (program.is_absolute() && access(program.c_str(), X_OK) == 0) return program;
  }
  return std::nullopt;
}

}  // namespace

bool CanSendMail() {
  return FindMailer().has_value();
}

bool SendByMail(const fs::path& attachment) {
  std::error_code error;
  std::string file = fs::absolute(attachment, error);  // So that it cannot pass for an option.
  std::string program = FindMailer().value_or("");
  if (error || program.empty()) return false;

  std::string option = "--attach";
  char* const arguments[] = {program.data(), option.data(), file.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
  // It may run for as long as the mail program does.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace platform
