#pragma once

#include <cstdint>
#include <cstdlib>

#include <QApplication>

#include "app/init/application.h"
#include "bench/support/figures.h"
#include "bench/support/large_song.h"
#include "tests/support/peers/jack_server.h"
#include "tests/support/temporary_home.h"

namespace bench {

// Starts the program apart from the user's desktop. The one argument is the number of notes, a
// million by default.
inline void RunOffscreen(int argc, char** argv, auto measure) {
  const uint32_t notes = argc > 1 ? std::atoi(argv[1]) : SongSize().notes;
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
  setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");

  const QApplication desktop(argc, argv);
  lumarok::SetUpDesktop();
  lumarok::Application program;
  Require(program.Start({}), "starting");
  measure(program, notes);
}

// The whole of `main` for a benchmark of the program that needs no MIDI peer.
inline void MeasureProgram(int argc, char** argv,
                           void (*measure)(lumarok::Application& program, uint32_t notes)) {
  const test::TemporaryHome home;
  const test::ScopedVariable no_jack = test::WithoutJackServer();
  RunOffscreen(argc, argv, measure);
}

}  // namespace bench
