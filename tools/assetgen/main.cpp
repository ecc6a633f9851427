// Writes every asset the game loads into the folder given as the only argument (the game's folder).
// Output depends on nothing but this program: no clock, no unseeded randomness.
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tools/assetgen/generators.h"

// With only a folder given, each family in the table is written; further arguments pick families
// by name. Returns 2 when the folder is missing, 1 when a family threw, otherwise 0.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_DIR [images|sounds|music|models ...]\n");
    return 2;
  }
  const std::string root = argv[1];
  struct Family {
    const char* name;
    std::function<void(const std::string&)> write;
  };
  const std::vector<Family> all = {{"music", assetgen::writeMusic},
                                   {"sounds", assetgen::writeSounds},
                                   {"images", assetgen::writeImages},
                                   {"models", assetgen::writeModels}};
  std::vector<Family> chosen;
  for (const Family& f : all) {
    bool wanted = argc == 2;
    for (int i = 2; i < argc; i++) wanted = wanted || std::string(argv[i]) == f.name;
    if (wanted) chosen.push_back(f);
  }
  auto start = std::chrono::steady_clock::now();
  // One slot per chosen family, sized before the first thread starts. A thread writes only its own
  // slot, so no lock is needed, and the slots are read only after the joins.
  std::vector<std::string> errors(chosen.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < chosen.size(); i++) {
    // The index is captured by value because the loop moves on while the thread runs.
    threads.emplace_back([&, i] {
      // An exception leaving a thread function would end the whole process, so its text is kept
      // for the report.
      try {
        chosen[i].write(root);
      } catch (const std::exception& e) {
        errors[i] = e.what();
      }
    });
  }
  for (auto& t : threads) t.join();
  int failed = 0;
  for (std::size_t i = 0; i < chosen.size(); i++) {
    if (!errors[i].empty()) {
      std::fprintf(stderr, "assetgen: %s: %s\n", chosen[i].name, errors[i].c_str());
      failed = 1;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: wrote assets to %s in %.1f s\n", root.c_str(), seconds);
  return failed;
}
