/*
 * Passes the client's requests about MIDI devices, sysx banks, patch loading and the sound source
 * to the engine, and turns an exception into a result code. The transfers and the loading
 * themselves are done by the operations called here.
 */
#include <string>

#include <qezseq.h>

#include "engine/devices/devices.h"
#include "engine/devices/patch_cache.h"
#include "engine/exports/border.h"
#include "engine/operations/sysx_transfer.h"

using namespace qez;

ConfigResult SEQCONFIGMIDI(uintptr_t parent) {
  return WithEngine([&](Engine& engine) { return engine.realtime.Configure(parent); },
                    ConfigResult::OutOfMemory);
}

DialogState DLGPROC(DeviceDialog* dialog, DeviceControl control) {
  return WithEngine([&](Engine& engine) { return engine.realtime.HandleDialog(dialog, control); },
                    DialogState::Cancelled);
}

uint16_t SEQGETPORTNAME(uint16_t port, char* buffer) {
  if (!buffer) return false;
  return WithEngine([&](Engine& engine) {
    // The number is shown from 1, so port 0 starts with "1: "; that prefix is the whole text while
    // no output is open.
    std::string text = std::to_string(port + 1) + ": ";
    if (engine.realtime.OpenOutputs() > 0) {
      const Ports& ports = engine.realtime.OpenDevices().lock()->ports;
      text += ports.outputs[ports.Reduce(port)]->Name();
    }
    CopyText(text, buffer, kPortNameSize);
    return true;
  });
}

uint16_t SEQSENDSYSXBANK(HSYSX bank, SysxSendProc proc) {
  return WithEngine([&](Engine& engine) { return SendSysxBank(engine, bank, proc); });
}

int16_t SEQRECEIVESYSXBANK(HSYSX bank, SysxReceiveProc proc, const uint8_t* request,
                           uint16_t request_length) {
  return SEQRECEIVESYSXBANKEX(bank, proc, request, request_length, 0, 0);
}

int16_t SEQRECEIVESYSXBANKEX(HSYSX bank, SysxReceiveProc proc, const uint8_t* request,
                             uint16_t request_length, uint16_t buffers, uint16_t buffer_size) {
  // A null request counts as empty whatever length came with it.
  const std::span<const uint8_t> bytes(request, request ? request_length : 0);
  return WithEngine(
      [&](Engine& engine) {
        return ReceiveSysxBank(engine, bank, proc, bytes, {buffers, buffer_size});
      },
      kSysxNoMemory);
}

uint16_t SEQCACHEPATCHES(HSEQ handle, int16_t port, uint16_t keep) {
  return WithEngine([&](Engine& engine) {
    // Holding this shared pointer keeps the devices alive until the loading is done.
    const auto devices = engine.realtime.OpenDevices().lock();
    // Handle 0 asks only whether an open port can cache at all. For a song that exists, having no
    // open devices counts as success.
    if (handle == 0) return devices && AnyPortCachesPatches(devices->ports);
    const Sequence* song = engine.songs.Find(handle);
    return song && (!devices || CachePatches(devices->ports, *song, port, keep));
  });
}

void SEQSETSOUNDSOURCE(SoundSourceProc proc, void* context) {
  // The body returns a value only because WithEngine needs a type for its failure result.
  WithEngine([&](Engine& engine) {
    engine.realtime.SetSoundSource(proc, context);
    return true;
  });
}
