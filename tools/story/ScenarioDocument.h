#pragma once
// docs/scenario.md, written from the story files: the page's own prose comes from
// tools/story/scenario.md.in, and each line "@story NAME@" there becomes the table of that
// script's rows. The tool make_scenario writes the page; a test checks it is current.
//
//   std::string page = ScenarioDocument::Write(templateText, {{"BeforeA", beforeA}, …});
#include <string>
#include <utility>
#include <vector>

#include "orin/novels/StoryFile.h"

namespace Orin::Tools::ScenarioDocument {

// The six scripts in the order the page tells them.
extern const std::vector<std::string> Scripts;

// The page: every "@story NAME@" line replaced by NAME's table. A script named in the
// template but not given is written as a note that it is missing.
std::string Write(const std::string& templateText,
                  const std::vector<std::pair<std::string, Novels::StoryFile>>& stories);

// The table of one script.
std::string Table(const std::string& script, const Novels::StoryFile& story);

// Reads assets/story/*.tsv and tools/story/scenario.md.in under the source folder and writes
// the page as it should be; `errors` gets every problem of the story files.
std::string WriteFromSources(const std::string& sourceDir, std::vector<std::string>& errors);

}  // namespace Orin::Tools::ScenarioDocument
