#pragma once

#include <filesystem>

namespace platform {

// Whether xdg-email, which finds the user's mail program, is installed.
bool CanSendMail();

// Opens a new message with the file attached, and answers whether that could be started. It does
// not wait, so the file has to stay where it is.
bool SendByMail(const std::filesystem::path& attachment);

}  // namespace platform
