#pragma once

#include <qezseq.h>

#include "app/shell/shell.h"

// Banks on their way to and from the instruments. Each of these shows its progress and explains its
// failures.
namespace lumarok {

struct DumpRequest;

void SendSysxBank(Shell& shell, int slot);
void SendAllSysxBanks(Shell& shell);
void SendAutoSysxBanks(Shell& shell, bool ask);

// Appends what arrives until the user presses Done. False when nothing was stored.
bool ReceiveSysxBank(Shell& shell, HSYSX bank, const DumpRequest& request);

}  // namespace lumarok
