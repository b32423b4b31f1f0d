/*
 * Passes errors and questions to the host's message callback if there is one, and otherwise prints
 * them to stderr.
 */
#include "engine/host/host.h"

#include <cstdio>

namespace qez {
namespace {

constexpr char kCaption[] = "Corvenna Systems Sequencer Engine";

bool Show(const SeqHost& host, const char* caption, const std::string& text, MessageStyle style) {
  if (host.show_message) return host.show_message(host.context, caption, text.c_str(), style);
  std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
  // Nobody can answer a printed question, so Ask gets true, as if for yes.
  return true;
}

}  // namespace

void Host::ShowError(const std::string& text) const {
  Show(services_, kCaption, text, MessageStyle::Stop);
}

bool Host::Ask(const std::string& caption, const std::string& question) const {
  return Show(services_, caption.c_str(), question, MessageStyle::WarningYesNo);
}

}  // namespace qez
