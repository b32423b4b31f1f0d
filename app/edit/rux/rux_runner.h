#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/edit/rux/core/interpreter.h"
#include "app/edit/rux/event_body.h"
#include "app/edit/rux/program_host.h"

namespace lumarok {

class Editor;

struct RunResult {
  bool succeeded = false;
  // The values of the prolog and the epilog, or "#ERROR#". Empty when nothing ran.
  std::string text;
};

// Runs RUX programs, one at a time. A program is up to three expressions: a prolog, a body that is
// evaluated for each selected event, and an epilog. Whatever goes wrong is shown to the user.
class RuxRunner {
 public:
  RuxRunner(Editor& editor, rux::Limits limits);

  // It can be undone as the command that is the help context.
  RunResult RunProgram(std::string_view program);
  // A name without a directory is looked for in the directory of the RUX files.
  RunResult RunProgramFile(const std::filesystem::path& name);
  bool IsRuxRunning() const { return program_running_; }

  const rux::BuiltinTable& Builtins() const { return builtins_; }

 private:
  bool PrepareUndo();
  RunResult Evaluate(std::string_view program);

  Editor& editor_;
  const rux::Limits limits_;
  ProgramHost host_;
  rux::EventBody body_;
  rux::BuiltinTable builtins_;
  bool program_running_ = false;
};

}  // namespace lumarok
