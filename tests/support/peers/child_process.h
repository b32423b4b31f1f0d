#pragma once

#include <csignal>
#include <string>
#include <vector>

#include <sys/types.h>

namespace test {

// Another program, whose output is kept. It does not outlive this object, nor a test that crashes.
class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // What it has written so far, to stdout and stderr.
  std::string Output() const;
  bool Running();
  bool Succeeded();  // It has ended by itself, with exit code 0.
  pid_t Id() const { return id_; }

  // Returns once it has ended; one that takes no notice of the signal is killed. SIGINT is the
  // one on which all the JACK tools sign off; their server would otherwise wait for them.
  void End(int signal = SIGINT);

 private:
  int output_;
  pid_t id_;
  int status_ = 0;
};

}  // namespace test
