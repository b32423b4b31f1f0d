#pragma once

#include "app/edit/rux/core/builtin_table.h"
#include "app/edit/rux/core/host.h"
#include "app/shell/shell.h"

namespace lumarok {
class Editor;
}

// The built-ins that reach outside the language. The tables keep the references they are given.
namespace lumarok::rux {

class EventBody;

// Events, musical time and MIDI output.
BuiltinTable SongWords(Shell& shell, EventBody& body);
// Messages, questions and waiting.
BuiltinTable UserWords(Shell& shell, Host& host);
// Other programs and libraries.
BuiltinTable ExternalWords(Shell& shell);
// The commands of the menus, and the few that only scripts have.
BuiltinTable CommandWords(Editor& editor, const EventBody& body, Host& host);

}  // namespace lumarok::rux
