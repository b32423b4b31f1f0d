#pragma once

#include <filesystem>
#include <vector>

#include <QString>

#include "app/shell/bindings/binding.h"

namespace lumarok {

// Something that a key can be bound to. A row that binds nothing is a heading.
struct FunctionRow {
  QString text;
  Binding binding;
};

// The standard buttons, the menu commands, and the programs in that directory.
std::vector<FunctionRow> ListFunctions(const std::filesystem::path& rux_directory);

// What the status line says about a command; "n/a" for anything else.
QString FunctionStatusText(const Binding& binding);

}  // namespace lumarok
