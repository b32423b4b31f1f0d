#include "app/init/default_files.h"

#include <QDir>
#include <QFile>

#include "platform/file_replacement.h"
#include "platform/paths.h"

namespace lumarok {
namespace {

bool Exists(const std::filesystem::path& directory, const QString& name) {
  std::error_code ignored;
  return std::filesystem::exists(platform::FindInAnyCase(directory, name.toStdString()), ignored);
}

// A patch cache without its PATCHES.INI holds the user's lists: the default lists put beside it
// would be newer, and so would replace them.
bool IsKeptByCache(const std::filesystem::path& directory, const QString& name) {
  return name.compare("PATCHES.INI", Qt::CaseInsensitive) == 0 && Exists(directory, "PATCHES.BIN");
}

}  // namespace

void CopyMissingDefaults() {
  const std::filesystem::path directory = platform::ProgramDirectory();
  const QDir defaults(":/defaults");
  for (const QString& name : defaults.entryList(QDir::Files)) {
    if (Exists(directory, name) || IsKeptByCache(directory, name)) continue;
    QFile built_in(defaults.filePath(name));
    if (built_in.open(QFile::ReadOnly)) {
      platform::ReplaceFile(platform::FindInAnyCase(directory, name.toStdString()),
                            built_in.readAll().toStdString());
    }
  }
}

}  // namespace lumarok
