/*
 * Answers two D-Bus methods on one object path: Request reads an item of state by name, and
 * Execute runs a program. Calls enter through handleMessage, and ReplyTo checks the sender and
 * then the signature before it looks at the argument. The text that a run leaves is kept in
 * return_message_, where a later Request for ReturnMessage finds it.
 */
#include "app/edit/rux/dde_server.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <unistd.h>

#include "app/edit/rux/rux_runner.h"
#include "app/shell/document/document.h"
#include "app/shell/frame/frame.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

constexpr char kConnection[] = "DDE server";
constexpr char kService[] = "org.quorvane.LUMAROK";
constexpr char kTopicPath[] = "/System";
constexpr char kInterface[] = "org.quorvane.Dde";
// Both SysItems and TopicItemList answer with this list, so a new item goes here as well as into
// Request.
constexpr char kItems[] =
    "Topics\tSysItems\tFormats\tTopicItemList\tPlaying\tReturnMessage\tStatus";

constexpr char kDescription[] = R"(  <interface name="%1">
    <method name="Request">
      <arg name="item" type="s" direction="in"/>
      <arg name="value" type="s" direction="out"/>
    </method>
    <method name="Execute">
      <arg name="text" type="s" direction="in"/>
      <arg name="acknowledged" type="b" direction="out"/>
    </method>
  </interface>
)";

// A script can do whatever its user can, and a bus may have been opened to others.
bool IsFromOurUser(const QDBusMessage& message, const QDBusConnection& bus) {
  // The bus itself is asked which user owns the sender's connection, and a query that fails counts
  // as a refusal.
  const QDBusReply<uint> user = bus.interface()->serviceUid(message.service());
  return user.isValid() && user.value() == geteuid();
}

}  // namespace

bool DdeServer::StartDdeServer() {
  // Left to find the bus by itself, the library would start one.
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  if (address.isEmpty()) return false;
  QDBusConnection bus = QDBusConnection::connectToBus(address, kConnection);
  // The object is registered before the name is claimed, so whoever finds the name also finds the
  // object.
  return bus.isConnected() && bus.registerVirtualObject(kTopicPath, this) &&
         bus.registerService(kService);
}

void DdeServer::StopDdeServer() {
  // This handle ends with the if, so it holds no reference when the named connection is dropped
  // below.
  if (QDBusConnection bus(kConnection); bus.isConnected()) {
    bus.unregisterService(kService);
    bus.unregisterObject(kTopicPath);
  }
  QDBusConnection::disconnectFromBus(kConnection);
}

QString DdeServer::introspect(const QString&) const {
  return QString(kDescription).arg(kInterface);
}

bool DdeServer::handleMessage(const QDBusMessage& message, const QDBusConnection& bus) {
  // D-Bus lets a caller leave out the interface. Returning false hands the message back to Qt.
  const bool ours = (message.interface().isEmpty() || message.interface() == kInterface) &&
                    (message.member() == "Request" || message.member() == "Execute");
  if (ours) bus.send(ReplyTo(message, bus));
  return ours;
}

QDBusMessage DdeServer::ReplyTo(const QDBusMessage& message, const QDBusConnection& bus) {
  if (!IsFromOurUser(message, bus)) {
    return message.createErrorReply(QDBusError::AccessDenied, "Only the same user may call");
  }
  // This also guarantees that the argument list has a first element to take.
  if (message.signature() != "s") {
    return message.createErrorReply(QDBusError::InvalidArgs, "One string is expected");
  }
  const QString argument = message.arguments().constFirst().toString();
  if (message.member() == "Execute") return message.createReply(Execute(argument));
  const std::optional<QString> value = Request(argument);
  return value ? message.createReply(*value)
               : message.createErrorReply(QDBusError::InvalidArgs, "Unknown item");
}

std::optional<QString> DdeServer::Request(const QString& item) const {
  const std::pair<QString, QString> items[] = {
      {"Status", runner_.IsRuxRunning() ? "Busy" : "Ready"},
      {"Playing", shell_.document.playing ? "Yes" : "No"},
      {"ReturnMessage", FromSongText(return_message_)},
      {"Topics", "System"},
      {"SysItems", kItems},
      {"Formats", "TEXT"},
      {"TopicItemList", kItems},
  };
  for (const auto& [name, value] : items) {
    if (name.compare(item, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

// A running program handles events while it checks for Escape, so another call can arrive in the
// middle of it and is refused. False also comes back when a program ran without success. The old
// text is cleared first, so a refused caller does not read an earlier run's message.
bool DdeServer::Execute(const QString& program) {
  return_message_.clear();
  // Whoever opened a dialog counts on finding the song as it was.
  if (runner_.IsRuxRunning() || shell_.frame.IsBlocked()) return false;
  shell_.frame.CloseMenus();
  const RunResult result = runner_.RunProgram(ToSongText(program));
  return_message_ = result.text;
  return result.succeeded;
}

}  // namespace lumarok
