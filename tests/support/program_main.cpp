#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <QApplication>
#include <gmock/gmock.h>

#include "app/init/application.h"
#include "tests/support/temporary_home.h"

namespace {

// The offscreen platform remarks on everything that it cannot do.
void LogUnlessOffscreenRemark(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!message.startsWith("This plugin does not support")) std::cerr << qPrintable(message) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);

  // Nothing of the user's desktop is seen or touched.
  const test::TemporaryHome home;
  for (const char* name :
       {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    setenv(name, home.Path().c_str(), 1);
  }
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY",
                           "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR"}) {
    unsetenv(name);
  }
  // A test program may be given a smaller screen, as "640x450".
  int width = 1280;
  int height = 900;
  if (const char* size = std::getenv("LUMAROK_TEST_SCREEN")) {
    std::sscanf(size, "%dx%d", &width, &height);
  }
  const auto screen =
      home.Write("screen.json", "{\"screens\": [{\"width\": " + std::to_string(width) +
                                    ", \"height\": " + std::to_string(height) + "}]}");
  setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.native()).c_str(), 1);

  qInstallMessageHandler(LogUnlessOffscreenRemark);
  const QApplication desktop(argc, argv);
  lumarok::SetUpDesktop();
  return RUN_ALL_TESTS();
}
