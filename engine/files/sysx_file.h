#pragma once

#include <filesystem>

#include "engine/song/sysx_bank.h"

// A .syx file is a bank's bytes and nothing else. Both functions throw FileFailure.
namespace qez {

// After a failure the bank is as it was.
void AppendSysxFile(const std::filesystem::path& path, SysxBank& bank);
void WriteSysxFile(const std::filesystem::path& path, const SysxBank& bank);

}  // namespace qez
