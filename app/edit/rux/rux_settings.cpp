/*
 * Reads the language's limits and the editor's options from the settings, with the members'
 * initial values as fallbacks.
 */
#include "app/edit/rux/rux_settings.h"

#include "app/shell/settings/settings.h"

namespace lumarok {
namespace {

constexpr std::string_view kSection = "RUX View";
constexpr int kMaxSize = 4096;

// Zero and negative sizes give the fallback, and large ones are cut: 0 becomes the fallback, 5000
// becomes 4096.
int ReadSize(const Settings& settings, std::string_view key, int fallback) {
  const int size = settings.ReadIniInt(kSection, key, fallback);
  return size > 0 ? std::min(size, kMaxSize) : fallback;
}

}  // namespace

RuxSettings::RuxSettings(const Settings& settings) {
  limits.max_tokens = ReadSize(settings, "MaxTokens", limits.max_tokens);
  limits.max_eval_stack = ReadSize(settings, "MaxEvalStack", limits.max_eval_stack);
  tab_size = ReadSize(settings, "TabSize", tab_size);
  // Unlike the sizes, 0 is a valid choice here and turns the flash off; -5 becomes 0 too.
  const int kiss = settings.ReadIniInt(kSection, "KissTime", static_cast<int>(kiss_time.count()));
  kiss_time = std::chrono::milliseconds(std::max(kiss, 0));
}

}  // namespace lumarok
