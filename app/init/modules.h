#pragma once

#include "app/edit/editor.h"
#include "app/edit/rux/scripting.h"
#include "app/shell/bindings/key_bindings.h"
#include "app/shell/control_bar/control_bar.h"
#include "app/shell/file_info/file_info.h"
#include "app/shell/frame/midi_devices.h"
#include "app/shell/printing/printing.h"
#include "app/shell/shell.h"
#include "app/views/event_list/event_lists.h"
#include "app/views/markers/marker_edits.h"
#include "app/views/sysx/sysx_view.h"

namespace lumarok {

// Everything that stands on the shell. A module with state is a member here, made in this order
// once the whole shell exists; the views are gone before any of them is destroyed.
struct Modules {
  // Adds the commands of the modules without state, and fills in the shell's hooks.
  explicit Modules(Shell& shell);

  // The frame is up, and the song is still to come.
  void OpenViews();
  // The first song is there.
  void FinishStartUp();

  Shell& shell;
  MidiDevices midi_devices{shell};
  ControlBar control_bar{shell};
  KeyBindings key_bindings{shell};
  Editor editor{shell};
  Printing printing{shell};
  FileInfo file_info{shell, printing};
  EventLists event_lists{shell, printing};
  Scripting scripting{editor};
  SysxLibrarian sysx_librarian{shell};
  MarkerSorter marker_sorter{shell};
};

}  // namespace lumarok
