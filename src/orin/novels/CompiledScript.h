#pragma once
// A script drawn out into its commands, with a record per dialogue line of where it stands
// and what is on screen and playing there.
#include <memory>
#include <utility>
#include <vector>

#include "orin/novels/ICommand.h"
#include "orin/novels/ISeekableCommand.h"
#include "orin/novels/State.h"

namespace Orin::Novels {

class CompiledScript {
 public:
  struct Record {
    int index = 0;  // the line's position in commands()
    State state;    // including the line's own changes and everything before it
    std::shared_ptr<ISeekableCommand> command;
  };

  CompiledScript() = default;
  CompiledScript(std::vector<CommandPtr> commands, std::vector<Record> records)
      : commands_(std::move(commands)), records_(std::move(records)) {}

  const std::vector<CommandPtr>& commands() const { return commands_; }
  const std::vector<Record>& records() const { return records_; }

 private:
  std::vector<CommandPtr> commands_;
  std::vector<Record> records_;
};

}  // namespace Orin::Novels
