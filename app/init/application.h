#pragma once

#include <memory>
#include <span>
#include <string>

#include "app/shell/engine/engine_host.h"
#include "app/shell/shell.h"

namespace lumarok {

class IdleWork;
struct CommandLine;
struct Modules;

// One run of the program: it owns every part, starts them and shuts them down.
class Application {
 public:
  explicit Application(const Hardware& hardware = {});
  ~Application();

  // Brings up the frame with its song. When this fails the user has been told why.
  bool Start(std::span<const std::string> arguments);
  // Handles events until the frame has ended, and answers the exit code.
  int Run();

  // These exist after a successful start.
  Shell& GetShell();
  Modules& GetModules() { return *modules_; }
  IdleWork& GetIdleWork() { return *idle_work_; }

 private:
  struct Parts;

  void InitApplication(const CommandLine& line);
  void OpenFirstSong(const CommandLine& line);

  EngineHost engine_;
  std::unique_ptr<Parts> parts_;
  std::unique_ptr<Modules> modules_;
  std::unique_ptr<IdleWork> idle_work_;
};

// The name, style and icon that Qt gives all windows. Call it once the QApplication exists.
void SetUpDesktop();

}  // namespace lumarok
