#pragma once

#include <csignal>
#include <deque>
#include <map>
#include <string>

namespace test {

// The last things that were done. They are printed when the process crashes, when a sanitizer ends
// it, and when it shows no sign of life for a minute. There is one at a time.
class Journal {
 public:
  explicit Journal(std::string heading);
  ~Journal();

  void Add(std::string line);
  void NoteSignOfLife();
  void Print() const;

 private:
  static void OnSignal(int signal);

  const std::string heading_;
  std::deque<std::string> lines_;
  std::map<int, struct sigaction> previous_handlers_;
};

}  // namespace test
