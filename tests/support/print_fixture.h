#pragma once

#include <filesystem>
#include <functional>

#include <QStringList>

#include "tests/support/program_fixture.h"

namespace test {

// The program with a way to read what it prints:
//
//   const QStringList pages = PrintToPdf([&] { RunCommand(CommandId::Print); });
class PrintTest : public ProgramTest {
 protected:
  // Answers the Print dialog that `start` brings up, after `look` has seen it, with a PDF file.
  // Answers the text of each page of that file, or nothing when there is none.
  QStringList PrintToPdf(const std::function<void()>& start,
                         const std::function<void(Dialog&)>& look = {});
  std::filesystem::path PdfFile() const;

  // Calls `use` inside the preview that `start` opens, and closes that if it is still open.
  void InPreview(const std::function<void()>& start, const std::function<void(Dialog&)>& use);
};

// The lines of a page that have text, with one blank between their words.
QStringList LinesOf(const QString& page);

}  // namespace test
