#include "tests/support/peers/midi_dump.h"

#include <algorithm>
#include <sstream>

namespace test {

// A line is a time, the bytes and a description: "  12: 90 3c 64 note on (channel 0)...".
std::vector<std::string> MidiDump::Messages() const {
  std::vector<std::string> messages;
  std::istringstream output(process_->Output());
  for (std::string line; std::getline(output, line) && !output.eof();) {
    std::istringstream words(line);
    int time = 0;
    std::string word;
    if (!(words >> time >> word)) continue;
    std::string bytes;
    while (words >> word && word.size() == 2) bytes += (bytes.empty() ? "" : " ") + word;
    messages.push_back(bytes);
  }
  return messages;
}

bool MidiDump::HasShown(const std::string& message) const {
  return std::ranges::count(Messages(), message) > 0;
}

}  // namespace test
