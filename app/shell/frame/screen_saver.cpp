#include "app/shell/frame/screen_saver.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "app/shell/text/string_table.h"

namespace lumarok {
namespace {

constexpr char kService[] = "org.freedesktop.ScreenSaver";
// The request ends with the connection that made it, so it has one of its own.
constexpr char kConnection[] = "screen saver";

}  // namespace

ScreenSaverBlock::ScreenSaverBlock() {
  const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  if (address.isEmpty()) return;
  auto request =
      QDBusMessage::createMethodCall(kService, "/org/freedesktop/ScreenSaver", kService, "Inhibit");
  request.setArguments({LoadString(StringId::ProductTitle), QString("Playing a song")});
  request.setAutoStartService(false);
  QDBusConnection::connectToBus(address, kConnection).send(request);
}

ScreenSaverBlock::~ScreenSaverBlock() {
  QDBusConnection::disconnectFromBus(kConnection);
}

}  // namespace lumarok
