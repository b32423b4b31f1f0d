#pragma once

#include <optional>

#include "app/shell/shell.h"
#include "app/views/sysx/dump_request_macro.h"

class QWidget;

namespace lumarok {

enum SysxDialogControl : int { kSysxTextEdit = 5776, kMacroList = 5776 };

// The bank as hexadecimal text. True when it has been given other bytes.
bool RunSysxEditor(Shell& shell, QWidget* owner, int slot);

// Offers the macros, beginning at `row`, which follows the choice, and asks what the chosen one
// needs to know. The request is empty when the user starts the dump by hand.
std::optional<DumpRequest> AskDumpRequest(Shell& shell, QWidget* owner, int& row);

}  // namespace lumarok
