/*
 * Puts a small script in place of the mailer on PATH and checks the arguments it receives.
 */
#include "platform/mail.h"

#include <gtest/gtest.h>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temporary_home.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(Mail, HandsTheFileToTheMailerAsOneArgument) {
  const test::TemporaryHome home;
  const test::ScopedVariable path("PATH", "/nowhere:" + home.Path().string());
  EXPECT_FALSE(CanSendMail());
  EXPECT_FALSE(SendByMail("song.wrk"));

  const fs::path mailer = home / "xdg-email";
  // The script writes each argument in angle brackets, so a split name would show as several
  // pairs.
  ReplaceFile(mailer, "#!/bin/sh\nprintf '<%s>' \"$@\" >\"$0.got\"\n");
  fs::permissions(mailer, fs::perms::owner_all);
  // The name looks like an option and holds shell characters, yet must arrive whole, as an
  // absolute path.
  const std::string name = "--a b; $(c).wrk";
  EXPECT_TRUE(CanSendMail());
  EXPECT_TRUE(SendByMail(name));

  const std::string expected = "<--attach><" + (fs::current_path() / name).string() + ">";
  EXPECT_TRUE(
      test::Eventually([&] { return ReadRegularFile(mailer.string() + ".got") == expected; }));
}

}  // namespace
}  // namespace platform
