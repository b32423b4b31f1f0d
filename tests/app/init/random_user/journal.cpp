/*
 * Keeps the latest lines in memory and writes them to stderr when the process is about to die. The
 * constructor hooks four signals and, if there is one, the sanitizer's callback; both lead to
 * PrintLastWords. The destructor stops the alarm and puts the old handlers back.
 */
#include "tests/app/init/random_user/journal.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#pragma weak __sanitizer_set_death_callback

namespace test {
namespace {

constexpr size_t kLinesKept = 60;
constexpr unsigned kSecondsToHang = 60;

// Neither a signal handler nor the sanitizers' callback gets a context.
Journal* current_journal = nullptr;

void PrintLastWords() {
  // The pointer is cleared before printing, so the lines come out once even if a signal and the
  // callback both arrive. Another hooked fault during the printing finds no journal and exits.
  if (const Journal* journal = std::exchange(current_journal, nullptr)) journal->Print();
}

}  // namespace

Journal::Journal(std::string heading) : heading_(std::move(heading)) {
  current_journal = this;
  // The symbol is weak: its address is null in a build without a sanitizer.
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(PrintLastWords);
  struct sigaction handler = {};
  handler.sa_handler = OnSignal;
  for (const int signal : {SIGSEGV, SIGFPE, SIGABRT, SIGALRM}) {
    sigaction(signal, &handler, &previous_handlers_[signal]);
  }
}

Journal::~Journal() {
  alarm(0);
  for (const auto& [signal, handler] : previous_handlers_) sigaction(signal, &handler, nullptr);
  current_journal = nullptr;
}

void Journal::Add(std::string line) {
  if (lines_.size() == kLinesKept) lines_.pop_front();
  lines_.push_back(std::move(line));
}

void Journal::NoteSignOfLife() {
  // A new alarm replaces the pending one, so the 60 seconds start afresh with each call.
  alarm(kSecondsToHang);
}

void Journal::Print() const {
  std::fprintf(stderr, "%s\n", heading_.c_str());
  for (const std::string& line : lines_) std::fprintf(stderr, "  %s\n", line.c_str());
}

void Journal::OnSignal(int signal) {
  if (signal == SIGALRM) {
    std::fputs("The program hangs.\n", stderr);
    // Raises SIGABRT, which comes back to this handler and prints the lines.
    std::abort();
  }
  if (!current_journal) std::_Exit(EXIT_FAILURE);
  // A fault comes again on return, and then reaches whoever prints the stack.
  sigaction(signal, &current_journal->previous_handlers_.at(signal), nullptr);
  PrintLastWords();
  // Unlike a faulting instruction, a raised signal does not repeat by itself.
  if (signal == SIGABRT) std::raise(signal);
}

}  // namespace test
