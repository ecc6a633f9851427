/*
 * Creates a uniquely named directory on construction and deletes it with its contents on
 * destruction.
 */
#pragma once
// A private folder per test, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pb_shell_XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real name.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
