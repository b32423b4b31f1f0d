#pragma once

namespace lumarok {

// Asks the desktop, over the session bus, not to start its screen saver while this lives. Without
// a bus or a screen saver nothing happens.
class ScreenSaverBlock {
 public:
  ScreenSaverBlock();
  ~ScreenSaverBlock();
  ScreenSaverBlock(const ScreenSaverBlock&) = delete;
  ScreenSaverBlock& operator=(const ScreenSaverBlock&) = delete;
};

}  // namespace lumarok
