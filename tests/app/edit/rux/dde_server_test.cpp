/*
 * Starts a private message bus, restarts the program on it and calls the program from outside with
 * the gdbus tool. The bus must be up before the restart, so a test begins with RestartOnBus.
 * Programs are sent through Execute, whose answer says whether the call was accepted, and results
 * are fetched afterwards through Request.
 */
#include <fmt/format.h>

#include "tests/app/edit/rux/rux_fixture.h"
#include "tests/support/peers/child_process.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/scoped_variable.h"

namespace test {
namespace {

using testing::HasSubstr;

// The text is a fmt pattern: the two pairs of braces take the address and the authentication, so a
// literal brace would have to be doubled.
constexpr char kBusConfiguration[] = R"(<busconfig>
  <listen>{}</listen>
  <auth>{}</auth>
  <allow_anonymous/>
  <policy context="default">
    <allow send_destination="*"/> <allow receive_sender="*"/> <allow own="*"/>
  </policy>
</busconfig>)";

// The program on a bus of its own, called by gdbus.
class DdeServerTest : public RuxTest {
 protected:
  void RestartOnBus(const char* authentication = "EXTERNAL") {
    const auto file =
        home_.Write("bus.conf", fmt::format(kBusConfiguration, Address(), authentication));
    bus_.emplace(std::vector<std::string>{"dbus-daemon", "--nofork", "--print-address",
                                          "--config-file=" + file.native()});
    // The daemon prints its address, with a guid, once it is listening. Waiting for that keeps the
    // program from connecting too early, and a daemon that dies ends the wait as well. A failed
    // ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(Eventually([&] { return !bus_->Running() || HasAddress(bus_->Output()); }));
    ASSERT_TRUE(bus_->Running()) << bus_->Output();
    const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", Address());
    Restart();
  }

  // What gdbus prints.
  std::string Gdbus(const std::string& verb, const std::vector<std::string>& rest = {}) {
    std::vector<std::string> command = {
        "gdbus", verb, "--session", "--dest", "org.quorvane.LUMAROK", "--object-path", "/System"};
    command.insert(command.end(), rest.begin(), rest.end());
    const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", Address());
    ChildProcess client(command);
    // The program under test runs in this process, so it has to be given its turn through Settle
    // while the client waits. Blocking on the client would leave the call unanswered.
    EXPECT_TRUE(Eventually([&] { return Settle(), !client.Running(); }));
    return client.Output();
  }
  // The text goes inside single quotes, where gdbus resolves escapes, so a backslash and n in a
  // raw string arrive as a line end. The text must not contain a single quote.
  std::string Call(const std::string& method, const std::string& text) {
    return Gdbus("call", {"--method", "org.quorvane.Dde." + method, "'" + text + "'"});
  }
  void ExpectItem(const std::string& item, const std::string& value) {
    EXPECT_EQ(Call("Request", item), "('" + value + "',)\n") << item;
  }
  void ExpectExecute(const std::string& program, bool acknowledged) {
    EXPECT_EQ(Call("Execute", program), fmt::format("({},)\n", acknowledged)) << program;
  }

 private:
  std::string Address() const { return "unix:path=" + (home_ / "bus").native(); }
  static bool HasAddress(const std::string& output) { return output.find("guid=") != output.npos; }

  std::optional<ChildProcess> bus_;
};

TEST_F(DdeServerTest, RunsProgramsAndAnswersRequests) {
  RestartOnBus();
  EXPECT_THAT(Gdbus("introspect"), HasSubstr("Execute(in  s text"));
  ExpectExecute("(+ 1 2)", true);
  ExpectItem("ReturnMessage", "3 ");
  // Item names match in either case, as Status is asked for below too.
  ExpectItem("status", "Ready");
  ExpectItem("Playing", "No");
  ExpectItem("Topics", "System");
  ExpectItem("Formats", "TEXT");
  for (const char* list : {"SysItems", "TopicItemList"}) {
    // gdbus prints a tab as a backslash and t, hence the raw string.
    ExpectItem(list, R"(Topics\tSysItems\tFormats\tTopicItemList\tPlaying\tReturnMessage\tStatus)");
  }
  EXPECT_THAT(Call("Request", "Tempo"), HasSubstr("Unknown item"));

  ExpectMessage("Divide by zero");
  ExpectExecute("(/ 1 0)", false);
  ExpectItem("ReturnMessage", "#ERROR#");
  ExpectMessage("Unexpected end of file");
  // An incomplete or empty program shows a message but is still acknowledged, unlike one that
  // fails while it runs. The (+ 1 2) ahead of the open list has been run, so its 3 remains the
  // return message.
  ExpectExecute("", true);
  ExpectItem("ReturnMessage", "");
  ExpectMessage("missing one or more closing parentheses");
  ExpectExecute(R"((+ 1 2)\n(+ 3)", true);
  ExpectItem("ReturnMessage", "3 ");

  AddTrack(0, {Note(700, 60)});
  ExpectExecute("(Play)", true);
  ExpectItem("Playing", "Yes");

  Quit();
  // The bus outlives the program, so the answer comes from the bus itself.
  EXPECT_THAT(Call("Request", "Status"), HasSubstr("ServiceUnknown"));
}

TEST_F(DdeServerTest, IsBusyWhileAProgramRunsOrADialogIsUp) {
  RestartOnBus();
  // The calls are made from inside the open box. A program sent then is refused and not kept for
  // later, which the unchanged Thru shows at the end.
  ExpectDialog("RUX (pause)", [&](Dialog& box) {
    ExpectItem("Status", "Busy");
    ExpectExecute("(= Thru 5)", false);
    box.Ok();
  });
  ExpectExecute("(pause 1)", true);
  ExpectItem("ReturnMessage", "NIL");

  ExpectDialog("Go To", [&](Dialog& dialog) {
    ExpectExecute("(= Thru 5)", false);
    dialog.Cancel();
  });
  RunCommand(CommandId::GotoTime);
  EXPECT_EQ(Song().thru, 0u);
}

TEST_F(DdeServerTest, RefusesACallerWhoIsNotKnownToBeOurUser) {
  // With anonymous authentication the bus cannot tell which user is calling, and an unknown caller
  // is refused just as a stranger would be.
  RestartOnBus("ANONYMOUS");
  EXPECT_THAT(Call("Execute", "(= Thru 5)"), HasSubstr("Only the same user may call"));
  EXPECT_EQ(Song().thru, 0u);
}

}  // namespace
}  // namespace test
