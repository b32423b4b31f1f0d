#include "app/init/default_files.h"

#include <QDir>
#include <QFile>

#include "platform/file_replacement.h"
#include "platform/paths.h"

namespace lumarok {

void CopyMissingDefaults() {
  const std::filesystem::path directory = platform::ProgramDirectory();
  const QDir defaults(":/defaults");
  for (const QString& name : defaults.entryList(QDir::Files)) {
    const std::filesystem::path path = platform::FindInAnyCase(directory, name.toStdString());
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) continue;
    QFile built_in(defaults.filePath(name));
    if (built_in.open(QFile::ReadOnly))
      platform::ReplaceFile(path, built_in.readAll().toStdString());
  }
}

}  // namespace lumarok
