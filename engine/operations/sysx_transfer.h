#pragma once

#include <cstdint>
#include <span>

#include <qezseq.h>

#include "engine/devices/engine_options.h"
#include "engine/engine.h"

// Sysx dumps, run on the client's thread without the lock. The progress procedure may do anything
// to the engine; a transfer whose devices have gone meanwhile fails.
namespace qez {

// `port` may be kAllPorts. The bytes must outlast whatever `proc` does.
bool SendSysx(Engine& engine, std::span<const uint8_t> bytes, int16_t port, SysxSendProc proc);
bool SendSysxBank(Engine& engine, HSYSX bank, SysxSendProc proc);

// Answers a SysxReceiveResult, or what else `proc` ended with. Where `buffers` holds 0, the
// settings count.
int16_t ReceiveSysxBank(Engine& engine, HSYSX bank, SysxReceiveProc proc,
                        std::span<const uint8_t> request, ReceiveBuffers buffers);

}  // namespace qez
