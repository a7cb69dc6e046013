// Builds the stored localisation table from the editable sheets:
//
//   make_table OUTPUT.json SHEET.tsv [SHEET.tsv ...]
//
// Later sheets are merged over earlier ones (a conflict is reported and the later text
// wins), then the table is made for the languages of LocalizationSetting. A key that lacks a
// text in one of those languages is reported but kept: the game shows nothing for it there.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "orin/localization/LocalizationSetting.h"
#include "orin/localization/Sheet.h"
#include "orin/localization/SheetTsv.h"
#include "orin/localization/TableAsset.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written beside the target and renamed over it, so a failed run leaves the old table.
void WriteAtomically(const std::filesystem::path& path, const std::string& text) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temp.string());
  }
  std::filesystem::rename(temp, path);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Orin::Localizations;
  if (argc < 3) {
    std::cerr << "usage: make_table OUTPUT.json SHEET.tsv [SHEET.tsv ...]\n";
    return 2;
  }
  try {
    Sheet sheet;
    for (int i = 2; i < argc; ++i) sheet.Merge(SheetTsv::Read(ReadAll(argv[i]), argv[i]));

    const Orin::LocalizationSetting setting;
    const Table table = sheet.ToTable(setting.languages);
    for (Orin::LanguageCode code : setting.languages) {
      const Table::Language* column = nullptr;
      for (const auto& c : *table.languages())
        if (c.code == code) column = &c;
      if (!column) {
        std::cerr << "make_table: no texts at all in " << Orin::LanguageCodeName(code) << "\n";
        continue;
      }
      for (std::size_t k = 0; k < table.sortedKeys()->size(); ++k)
        if (!(*column->words)[k])
          std::cerr << "make_table: " << (*table.sortedKeys())[k] << " has no " << Orin::LanguageCodeName(code)
                    << " text\n";
    }

    TableAsset asset;
    asset.SetTable(table);
    WriteAtomically(argv[1], asset.ToJson());
  } catch (const std::exception& e) {
    std::cerr << "make_table: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
