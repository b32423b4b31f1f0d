#pragma once

#include <optional>
#include <string>

#include <QDBusVirtualObject>

#include "app/shell/shell.h"

namespace lumarok {

class RuxRunner;

// Lets the user's other programs ask about this one and have it run RUX text, over the session bus.
class DdeServer : public QDBusVirtualObject {
 public:
  DdeServer(Shell& shell, RuxRunner& runner) : shell_(shell), runner_(runner) {}
  ~DdeServer() override { StopDdeServer(); }

  // False when there is no bus or another instance has the name. The program can do without.
  bool StartDdeServer();
  void StopDdeServer();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override;

 private:
  QDBusMessage ReplyTo(const QDBusMessage& message, const QDBusConnection& bus);
  std::optional<QString> Request(const QString& item) const;
  // False is "busy".
  bool Execute(const QString& program);

  Shell& shell_;
  RuxRunner& runner_;
  std::string return_message_;
};

}  // namespace lumarok
