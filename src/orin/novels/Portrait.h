#pragma once
// The heroine's expressions, one stored set named "Portrait": eight faces, each as a waist-up
// picture and as a close-up (the name with アップ appended), each in the outfit she wears now
// and with or without her glasses (Wardrobe).
//
//   talker = Orin::Portrait::笑顔();        // loads the set on first use if start-up has not
//   image->SetSprite(Orin::Portrait::驚きアップ()->Sprite());
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "orin/novels/CharacterImage.h"

namespace Engine {
class ResourceRegistry;
}

namespace Orin {

class Portrait {
 public:
  static constexpr const char* AssetName = "Portrait";
  static constexpr std::size_t Count = 16;
  // The pictures' names, in the order of `images`: each expression, then its close-up.
  static const std::array<std::string_view, Count> Names;
  // Their files under the asset folders ("portraits/neutral", "portraits/neutral_up", …): the
  // uniform's; each has its looks in the other outfits and with glasses (LookFiles).
  static const std::array<std::string_view, Count> FileNames;
  // The files of a picture's looks, by Wardrobe::Look.
  static std::array<std::string, Wardrobe::LookCount> LookFiles(std::string_view file);

  Portrait();

  // Set in the asset; never empty (a picture whose file is missing has no sprite).
  std::array<std::shared_ptr<CharacterImage>, Count> images;

  // The picture of that name, or none for a name that is not one of the sixteen.
  std::shared_ptr<CharacterImage> Find(std::string_view name) const;

  // The loaded set; the first use before start-up has finished loads it synchronously.
  static std::shared_ptr<Portrait> Instance();
  // The start-up load, in the background. A set already kept by then stays.
  static void BeforeSceneLoad();
  // The set made from the picture files: one log line and an empty picture for each missing file.
  static std::shared_ptr<Portrait> LoadFromFiles();
  // Registers "Portrait" as made from the picture files.
  static void Register(Engine::ResourceRegistry& resources);

  static std::shared_ptr<CharacterImage> 通常();
  static std::shared_ptr<CharacterImage> 通常アップ();
  static std::shared_ptr<CharacterImage> キリッ();
  static std::shared_ptr<CharacterImage> キリッアップ();
  static std::shared_ptr<CharacterImage> ジト目();
  static std::shared_ptr<CharacterImage> ジト目アップ();
  static std::shared_ptr<CharacterImage> 困る();
  static std::shared_ptr<CharacterImage> 困るアップ();
  static std::shared_ptr<CharacterImage> 怒る();
  static std::shared_ptr<CharacterImage> 怒るアップ();
  static std::shared_ptr<CharacterImage> 弱気();
  static std::shared_ptr<CharacterImage> 弱気アップ();
  static std::shared_ptr<CharacterImage> 笑顔();
  static std::shared_ptr<CharacterImage> 笑顔アップ();
  static std::shared_ptr<CharacterImage> 驚き();
  static std::shared_ptr<CharacterImage> 驚きアップ();

 private:
  static std::shared_ptr<CharacterImage> At(std::size_t index);
};

}  // namespace Orin
