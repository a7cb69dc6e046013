// Writes docs/scenario.md from the story files.
//
//   build/tools/make_scenario .          # from the source folder: rewrites docs/scenario.md
//   build/tools/make_scenario . --check  # exit status 1 if the page is not current
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioDocument.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_scenario SOURCE_DIR [--check]\n";
    return 2;
  }
  const std::string root = argv[1];
  const bool check = argc > 2 && std::string(argv[2]) == "--check";
  std::vector<std::string> errors;
  const std::string page = Orin::Tools::ScenarioDocument::WriteFromSources(root, errors);
  for (const auto& error : errors) std::cerr << error << "\n";
  if (!errors.empty()) return 1;
  const std::string path = root + "/docs/scenario.md";
  std::ifstream in(path, std::ios::binary);
  std::stringstream current;
  current << in.rdbuf();
  if (current.str() == page) return 0;
  if (check) {
    std::cerr << "docs/scenario.md is not current: run make_scenario\n";
    return 1;
  }
  std::ofstream(path, std::ios::binary) << page;
  std::cout << "wrote " << path << "\n";
  return 0;
}
