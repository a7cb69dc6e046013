#pragma once
// What the heroine wears in the pictures: the outfit of the chapter being played (the school
// uniform, the festival yukata, the winter coat) and, as the player chose in the settings, her
// glasses. A picture asks here which of its looks to give; a change puts the new look on every
// picture already on screen at once. The state belongs to the running app.
//
//   Wardrobe::Wear(Outfit::Yukata);   // chapter 2: the story and the battle in the yukata
//   Wardrobe::SetGlasses(true);        // the settings' toggle: every picture now wears them
#include <cstddef>
#include <memory>

namespace Orin {

class CharacterImage;

enum class Outfit { Uniform, Yukata, Coat };

class Wardrobe {
 public:
  static constexpr std::size_t OutfitCount = 3;
  // Her looks: each outfit without and with glasses.
  static constexpr std::size_t LookCount = 2 * OutfitCount;
  static constexpr std::size_t Look(Outfit outfit, bool glasses) {
    return 2 * static_cast<std::size_t>(outfit) + (glasses ? 1 : 0);
  }
  // The file-name part of an outfit ("uniform", "yukata", "coat").
  static const char* Name(Outfit outfit);

  static Outfit Worn();
  static bool Glasses();
  // Both redraw the pictures on screen when they change what she wears.
  static void Wear(Outfit outfit);
  static void SetGlasses(bool glasses);

  // Remembers a picture that has other looks, so that a change can find it on screen.
  static void Track(const std::shared_ptr<CharacterImage>& image);
  // Gives every image element of the loaded scenes that shows a look of a tracked picture
  // that picture's look for what she wears now.
  static void Refresh();
};

}  // namespace Orin
