#pragma once

#include "app/edit/rux/scripting.h"
#include "app/init/modules.h"
#include "tests/support/program_fixture.h"

namespace test {

class RuxTest : public ProgramTest {
 protected:
  lumarok::RuxRunner& Runner() { return App().GetModules().scripting.Runner(); }

  // The values of its prolog and epilog.
  std::string RunScript(std::string_view program) { return Runner().RunProgram(program).text; }

  // Runs a program that is to end with that error.
  void ExpectRuxError(std::string_view program, int code, const QString& context = {}) {
    SCOPED_TRACE(program);
    ExpectDialog("Error", [=](Dialog& box) {
      const QStringList lines = box.Text().trimmed().split('\n');
      EXPECT_EQ(lines.value(0), QString("RUX Error %1:").arg(code, 3, 10, QChar('0')));
      EXPECT_EQ(lines.value(2), context);
      box.Ok();
    });
    EXPECT_EQ(RunScript(program), "#ERROR#");
  }
};

}  // namespace test
