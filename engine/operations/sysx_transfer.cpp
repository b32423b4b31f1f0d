/*
 * Sends sysx in packets and collects dumps, on the calling thread, sleeping between polls. Two
 * scoped objects mark the devices as sending or receiving and undo that however the transfer ends.
 * They hold the devices weakly and look again after each progress call that the transfer continues
 * from, since the procedure may have closed them. ReceiveSysxBank sets up the inputs before it
 * sends the request, and changes the bank only when the dump is accepted.
 */
#include "engine/operations/sysx_transfer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/devices/devices.h"
#include "engine/song/ticks.h"
#include "platform/free_memory.h"

namespace qez {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

constexpr auto kPacketGap = 60ms;  // Lets slow instruments digest.
constexpr auto kStuckAfter = 10s;  // The largest packet takes under three on a cable.

// Has the outputs to itself for as long as it lives.
class Sending {
 public:
  // The devices must be open here; SendSysx has checked for outputs before.
  explicit Sending(Engine& engine) : engine_(engine), devices_(engine.realtime.OpenDevices()) {
    devices_.lock()->sending_sysx = true;
  }
  ~Sending() {
    const auto devices = devices_.lock();
    if (!devices) return;
    const auto lock = engine_.LockCore();
    // Every output is ended, including those the port did not address. If the devices are gone
    // there is nothing left to undo.
    for (const auto& output : devices->ports.outputs) output->EndSysx(devices->timer.Now());
    devices->sending_sysx = false;
  }

  // `proc` hears the bytes sent so far before each packet, and an answer other than 0 cancels.
  // With 600 bytes and packets of 256 it gets 0, 256, 512 and, after the last packet of 88, 600;
  // that final answer is ignored.
  bool Send(std::span<const uint8_t> bytes, int16_t port, SysxSendProc proc) {
    const size_t packet_size = engine_.realtime.Options().sysx_packet_size;
    for (size_t sent = 0; sent < bytes.size(); sent += packet_size) {
      if (sent > 0) devices_.lock()->timer.Sleep(kPacketGap);
      // The order matters: the devices are tested after `proc` has run and before they are used
      // again.
      if ((proc && proc(sent)) || devices_.expired()) return false;
      const auto packet = bytes.subspan(sent, std::min(packet_size, bytes.size() - sent));
      if (!SendPacket(*devices_.lock(), packet, port)) return false;
    }
    if (proc) proc(bytes.size());
    return true;
  }

 private:
  bool SendPacket(Devices& devices, std::span<const uint8_t> packet, int16_t port) {
    // One deadline for the packet, shared by all the outputs it goes to.
    const platform::TimePoint deadline = devices.timer.Now() + kStuckAfter;
    for (const auto& output : devices.ports.Addressed(port)) {
      auto lock = engine_.LockCore();
      while (output->SysxBusy()) {
        // The lock is not held while sleeping, so that other threads can work meanwhile.
        lock.unlock();
        if (devices.timer.Now() >= deadline) return false;
        devices.timer.Sleep(kPollInterval);
        lock.lock();
      }
      if (!output->SendSysx(packet, devices.timer.Now())) return false;
    }
    return true;
  }

  Engine& engine_;
  std::weak_ptr<Devices> devices_;
};

// Has the inputs keep their sysx for as long as it lives.
class Receiving {
 public:
  Receiving(std::weak_ptr<Devices> devices, size_t room) : devices_(std::move(devices)) {
    KeepSysx(room);
  }
  ~Receiving() { KeepSysx(0); }

  // Collects until `proc` answers something other than 0.
  int16_t Run(SysxReceiveProc proc) {
    // Measured once. What `proc` is told is this figure less the bytes collected so far.
    const int64_t memory = Saturate<int32_t>(platform::FreeMemory());
    bool complete = true;
    while (true) {
      const int16_t answer = proc(bytes_.size(), Saturate<uint32_t>(memory - std::ssize(bytes_)));
      const auto devices = devices_.lock();
      if (!devices) return kSysxNoMemory;
      if (answer == 0) devices->timer.Sleep(kPollInterval);
      // This also runs after a final answer, to pick up what arrived during `proc`. The &= does
      // not short-circuit, so each input is emptied even after another reported a loss.
      for (const auto& input : devices->ports.inputs) complete &= input->CollectSysx(bytes_);
      // A loss matters only to a dump that `proc` calls received; its other answers are passed on
      // as they are.
      if (answer == kSysxReceived && !complete) return kSysxNoMemory;
      if (answer != 0) return answer;
    }
  }

  const Bytes& Received() const { return bytes_; }

 private:
  void KeepSysx(size_t room) {
    const auto devices = devices_.lock();
    if (!devices) return;
    for (const auto& input : devices->ports.inputs) input->KeepSysx(room);
    devices->receiving_sysx = room > 0;
  }

  std::weak_ptr<Devices> devices_;
  Bytes bytes_;
};

// Refuses a second reception started from within a progress procedure.
bool CanReceive(const std::shared_ptr<Devices>& devices) {
  return devices && !devices->ports.inputs.empty() && !devices->receiving_sysx;
}

// The check covers the bank's old data followed by the new bytes, and is made on a copy, so a
// malformed result leaves the bank as it was.
SysxReceiveResult AppendIfComplete(SysxBank& bank, const Bytes& received) {
  Bytes data = bank.data;
  data.insert(data.end(), received.begin(), received.end());
  if (data.empty()) return kSysxNothingReceived;
  if (data.front() != kSysxStart || data.back() != kSysxEnd) return kSysxMalformed;
  bank.data = std::move(data);
  return kSysxReceived;
}

}  // namespace

bool SendSysx(Engine& engine, std::span<const uint8_t> bytes, int16_t port, SysxSendProc proc) {
  // A progress procedure cannot start another send while its own is running.
  if (engine.realtime.OpenOutputs() == 0 || engine.realtime.IsSendingSysx()) return false;
  return Sending(engine).Send(bytes, port, proc);
}

bool SendSysxBank(Engine& engine, HSYSX handle, SysxSendProc proc) {
  const SysxBank* bank = engine.songs.FindBank(handle);
  // A copy, since `proc` may edit or destroy the bank.
  return bank && SendSysx(engine, Bytes(bank->data), bank->port, proc);
}

int16_t ReceiveSysxBank(Engine& engine, HSYSX handle, SysxReceiveProc proc,
                        std::span<const uint8_t> request, ReceiveBuffers buffers) {
  if (!engine.songs.FindBank(handle) || !proc) return kSysxBadArgument;
  const ReceiveBuffers usual = engine.realtime.Options().receive_buffers;
  // Count and size fall back separately: a size of 0 with a count of 2 gives two buffers of the
  // usual size. Only a count from the caller is capped here.
  const size_t count = buffers.count ? std::min(buffers.count, usual.kMaxCount) : usual.count;
  const size_t room = count * (buffers.size ? buffers.size : usual.size);
  if (room == 0 || !CanReceive(engine.realtime.OpenDevices().lock())) return kSysxNoMemory;

  Receiving receiving(engine.realtime.OpenDevices(), room);
  // Where the request does not get out, the dump can still be started by hand.
  SendSysx(engine, request, kAllPorts, nullptr);
  const int16_t answer = receiving.Run(proc);
  if (answer != kSysxReceived) return answer;

  // Looked up again, because `proc` may have destroyed the bank during the transfer.
  SysxBank* bank = engine.songs.FindBank(handle);
  return bank ? AppendIfComplete(*bank, receiving.Received()) : kSysxBadArgument;
}

}  // namespace qez
