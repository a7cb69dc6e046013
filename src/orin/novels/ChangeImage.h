#pragma once
// Shows a still with its backdrop, or hides both for none.
#include <memory>

#include "orin/novels/ICommand.h"

namespace Orin::Novels {

class ChangeImage final : public ICommand {
 public:
  explicit ChangeImage(std::shared_ptr<INovelImage> image) : image_(std::move(image)) {}

  bool CanChangeImage() const override { return true; }
  std::shared_ptr<INovelImage> Image() const override { return image_; }
  Engine::Task<> Execute(Context context) override;

 private:
  std::shared_ptr<INovelImage> image_;
};

}  // namespace Orin::Novels
