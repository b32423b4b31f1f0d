/*
 * Makes a new directory under the system's temporary one, points LUMAROK_HOME at it, and removes
 * it with its contents at the end.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace test {

// An empty directory that is the program's directory for as long as this object lives.
class TemporaryHome {
 public:
  TemporaryHome() {
    std::string pattern = std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX";
    // mkdtemp writes the real name over the X's, so it needs a buffer that it may change.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory");
    path_ = pattern;
    setenv("LUMAROK_HOME", path_.c_str(), 1);
  }
  ~TemporaryHome() {
    std::error_code ignored;
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the test program.
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  std::filesystem::path Write(std::string_view name, std::string_view contents) const {
    // The unnamed stream closes at the end of this statement, so the contents are written before
    // the path is returned.
    std::ofstream(path_ / name, std::ios::binary) << contents;
    return path_ / name;
  }
  std::string Read(std::string_view name) const {
    std::ifstream file(path_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

 private:
  std::filesystem::path path_;
};

}  // namespace test
