#pragma once
// Changes the background music (a one-second fade-out of the old piece first), or fades it
// to silence for none. The change runs on by itself.
#include <memory>

#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class PlayMusic final : public ICommand {
 public:
  explicit PlayMusic(std::shared_ptr<Orin::Music> music) : music_(std::move(music)) {}

  bool CanChangeMusic() const override { return true; }
  std::shared_ptr<Orin::Music> Music() const override { return music_; }
  Engine::Task<> Execute(Context context) override;

 private:
  std::shared_ptr<Orin::Music> music_;
};

}  // namespace Orin::Novels
