/*
 * Runs a program as a child process and gathers its output and errors in one in-memory file.
 * Running polls the child and clears id_ once it has been reaped; Succeeded and End both build on
 * that, and the destructor ends the child before closing the file.
 */
#include "tests/support/peers/child_process.h"

#include <cstdio>
#include <system_error>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/regular_file.h"
#include "platform/wait_until.h"

namespace test {
namespace {

constexpr std::chrono::seconds kTimeToEnd(5);

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments)
    : output_(memfd_create("output", MFD_CLOEXEC)) {
  // Built before the fork, since allocating in the child of a threaded process could deadlock.
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  id_ = fork();
  if (id_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (id_ > 0) return;

  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The duplicates stay open across execvp, while output_ itself is close-on-exec.
  dup2(output_, STDOUT_FILENO);
  dup2(output_, STDERR_FILENO);
  execvp(pointers[0], pointers.data());
  std::perror(pointers[0]);
  // Skips the exit handlers and stdio buffers copied from the parent.
  _exit(EXIT_FAILURE);
}

ChildProcess::~ChildProcess() {
  End();
  close(output_);
}

std::string ChildProcess::Output() const {
  // Opening it anew gives a separate offset, so reading does not move the child's place for
  // writing.
  return platform::ReadRegularFile("/proc/self/fd/" + std::to_string(output_)).value_or("");
}

bool ChildProcess::Running() {
  // waitpid gives 0 while the child runs. Forgetting the id afterwards keeps End from signalling a
  // process that has reused it.
  if (id_ != 0 && waitpid(id_, &status_, WNOHANG) != 0) id_ = 0;
  return id_ != 0;
}

bool ChildProcess::Succeeded() {
  return !Running() && WIFEXITED(status_) && WEXITSTATUS(status_) == EXIT_SUCCESS;
}

void ChildProcess::End(int signal) {
  if (!Running()) return;
  kill(id_, signal);
  if (!platform::WaitUntil(kTimeToEnd, [this] { return !Running(); })) End(SIGKILL);
}

}  // namespace test
