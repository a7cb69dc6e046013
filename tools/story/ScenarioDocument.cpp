/*
 * Turns parsed story files into the Markdown page. WriteFromSources reads the template and the
 * scripts, Write copies the template line by line and puts a Table in place of each marker, and
 * Table renders rows through Cell and Command. Problems are collected in the caller's list and do
 * not stop the run, so a page is returned even when errors were added.
 */
#include "ScenarioDocument.h"

#include <fstream>
#include <sstream>
#include <variant>

namespace Orin::Tools::ScenarioDocument {

const std::vector<std::string> Scripts = {"BeforeA", "A", "BeforeB", "B", "BeforeC", "C"};

namespace {

// A table cell: a | inside would end it.
std::string Cell(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

// Only the sound, music and image commands show an argument: PlayMusic with an empty one and loop
// set gives "PlayMusic(none, loop)".
std::string Command(const Novels::StoryFile::Command& command) {
  if (command.name == "Wait") {
    // A stream prints 1.5 as "1.5", where std::to_string would give "1.500000".
    std::ostringstream seconds;
    seconds << command.seconds;
    return "Wait(" + seconds.str() + ")";
  }
  if (command.name == "PlaySound" || command.name == "PlayMusic" || command.name == "ChangeImage") {
    const std::string argument = command.argument.empty() ? "none" : command.argument;
    return command.name + "(" + argument + (command.loop ? ", loop)" : ")");
  }
  return command.name;
}

// ok reflects the opening of the file; one that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string Table(const std::string& script, const Novels::StoryFile& story) {
  std::string out = "| # | Speaker | Picture | Voice | Text |\n|---|---|---|---|---|\n";
  std::string commands;
  // Consecutive commands gather in one table row, joined by " · ", until a spoken line or the end
  // of the script writes them out.
  auto flush = [&] {
    if (commands.empty()) return;
    out += "| | ▶ | | | " + Cell(commands) + " |\n";
    commands.clear();
  };
  for (const Novels::StoryFile::Row& row : story.rows) {
    if (const auto* command = std::get_if<Novels::StoryFile::Command>(&row)) {
      commands += (commands.empty() ? "" : " · ") + Command(*command);
      continue;
    }
    // Pending commands go out first, to keep the script's order.
    flush();
    const auto& line = std::get<Novels::StoryFile::Line>(row);
    const std::string voice =
        line.Voiced() ? Novels::StoryFile::ClipName(script, line.number) + " (" + line.emotion + ")" : "—";
    std::string text = Cell(line.texts[0]);
    // The first text is written even if empty, the others only when filled. The <br> is added
    // outside Cell because a table cell must stay on one line.
    for (std::size_t i = 1; i < Novels::StoryFile::TextColumns; ++i)
      if (!line.texts[i].empty()) text += "<br>" + Cell(line.texts[i]);
    out += "| " + std::to_string(line.number) + " | " + line.speaker + " | " + line.picture + " | " + voice + " | " +
           text + " |\n";
  }
  // Commands after the last spoken line are still waiting here.
  flush();
  return out;
}

std::string Write(const std::string& templateText,
                  const std::vector<std::pair<std::string, Novels::StoryFile>>& stories) {
  std::istringstream in(templateText);
  std::string out, row;
  while (std::getline(in, row)) {
    // The marker must fill the whole line. "@story A@" has 9 characters, so the name is substr(7,
    // 1), "A"; the size check rejects "@story @", whose name would be empty.
    if (row.rfind("@story ", 0) == 0 && row.size() > 8 && row.back() == '@') {
      const std::string name = row.substr(7, row.size() - 8);
      const Novels::StoryFile* story = nullptr;
      for (const auto& [script, file] : stories)
        if (script == name) story = &file;
      out += story ? Table(name, *story) : "(the story file of " + name + " is missing)\n";
      continue;
    }
    out += row + "\n";
  }
  return out;
}

std::string WriteFromSources(const std::string& sourceDir, std::vector<std::string>& errors) {
  bool ok = false;
  const std::string templateText = ReadFile(sourceDir + "/tools/story/scenario.md.in", ok);
  if (!ok) errors.push_back("tools/story/scenario.md.in: cannot read");
  std::vector<std::pair<std::string, Novels::StoryFile>> stories;
  for (const std::string& script : Scripts) {
    const std::string file = "assets/story/" + script + ".tsv";
    const std::string text = ReadFile(sourceDir + "/" + file, ok);
    if (!ok) {
      errors.push_back(file + ": cannot read");
      // A script left out here shows up in the page as missing if the template names it.
      continue;
    }
    Novels::StoryFile story = Novels::StoryFile::Parse(file, text);
    for (const auto& error : story.errors) errors.push_back(error.ToString());
    stories.emplace_back(script, std::move(story));
  }
  return Write(templateText, stories);
}

}  // namespace Orin::Tools::ScenarioDocument
