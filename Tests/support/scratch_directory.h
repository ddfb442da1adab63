/*
 * Gives a test a directory under the system's temporary path and stores files in it. The object
 * owns the directory, from its creation in the constructor to its removal in the destructor.
 */
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace qel::testing {

// A new, empty directory that goes away with the object.
class ScratchDirectory {
 public:
  ScratchDirectory() : path_(std::filesystem::temp_directory_path() / "qel-XXXXXX") {
    // mkdtemp replaces the six X in place, so path_ then holds the real name.
    if (mkdtemp(path_.data()) == nullptr) throw std::system_error(errno, std::generic_category());
  }
  // With two owners, the first to go would remove the directory under the other.
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there, since an exception must not
    // leave a destructor.
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }

  // Stores a file, and returns its path.
  std::string write(std::string_view name, std::string_view content) const {
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    // A name such as "a/b.txt" needs its directory first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream output(file, std::ios::binary);
    // If opening has failed, this throws at once. The flush below brings out write errors before
    // the path is returned.
    output.exceptions(std::ios::failbit | std::ios::badbit);
    output << content << std::flush;
    return file;
  }

 private:
  std::string path_;
};

}  // namespace qel::testing
