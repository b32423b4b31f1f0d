#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include "app/init/application.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  int qt_argc = 1;  // Qt would take "-icon" for an option of its own.
  const QApplication desktop(qt_argc, argv);
  lumarok::SetUpDesktop();

  lumarok::Application application;
  return application.Start(arguments) ? application.Run() : EXIT_FAILURE;
}
