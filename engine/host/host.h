#pragma once

#include <string>

#include <qezseq.h>

namespace qez {

// The client's services, and what stands in for those it has not handed in. Never called with the
// engine's lock held.
class Host {
 public:
  void Set(const SeqHost& services) { services_ = services; }
  const SeqHost& Services() const { return services_; }

  // A stop box with the engine's caption.
  void ShowError(const std::string& text) const;
  // Yes means "go on", which is also the answer when there is nobody to ask.
  bool Ask(const std::string& caption, const std::string& question) const;

 private:
  SeqHost services_;
};

}  // namespace qez
