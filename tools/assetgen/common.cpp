#include "tools/assetgen/common.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {

void makeDirs(const std::string& path) {
  std::filesystem::create_directories(path);
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  // Write beside the target and rename, so a reader never sees half a file.
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  std::filesystem::rename(tmp, path);
}

}  // namespace assetgen
