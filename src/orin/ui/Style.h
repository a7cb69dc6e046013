#pragma once
// The game's one user-interface style, as docs/style.md describes it: palette, text styles,
// panel and button measures. The layout helper uses these by default.
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/text/TextGenerator.h"

namespace Orin::Style {

constexpr Engine::Color Hex(std::uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// Palette.
constexpr Engine::Color Felt = Hex(0x175C38);
constexpr Engine::Color FeltShade = Hex(0x0D3D24);
constexpr Engine::Color Walnut = Hex(0x2B1B12, 0.94f);
constexpr Engine::Color WalnutDeep = Hex(0x1C110B, 0.96f);
constexpr Engine::Color Gold = Hex(0xC9A45C);
constexpr Engine::Color GoldLight = Hex(0xE8CF8F);
constexpr Engine::Color GoldDeep = Hex(0x9C7A3C);
constexpr Engine::Color Ivory = Hex(0xF4ECD8);
constexpr Engine::Color Ink = Hex(0x2B1B12);
constexpr Engine::Color Muted = Hex(0xB9AC92);
constexpr Engine::Color Shade{0, 0, 0, 0.45f};

struct TextStyle {
  int size;
  Engine::FontStyle weight;
  Engine::Color color;
  Engine::TextAnchor alignment;
  float lineSpacing = 1;
};

constexpr TextStyle Title{64, Engine::FontStyle::Bold, Gold, Engine::TextAnchor::MiddleCenter};
constexpr TextStyle Caption{44, Engine::FontStyle::Bold, Gold, Engine::TextAnchor::MiddleCenter};
constexpr TextStyle Body{36, Engine::FontStyle::Normal, Ivory, Engine::TextAnchor::UpperLeft, 1.15f};
constexpr TextStyle ButtonText{34, Engine::FontStyle::Bold, Ink, Engine::TextAnchor::MiddleCenter};
constexpr TextStyle Hint{32, Engine::FontStyle::Normal, Ivory, Engine::TextAnchor::MiddleCenter};
constexpr TextStyle Small{24, Engine::FontStyle::Normal, Muted, Engine::TextAnchor::MiddleLeft};
// Long body text shrinks down to this size before anything is cut.
constexpr int BodyMinimumSize = 28;

// Panels: outer gold line, dark gap, inner gold line, then the fill.
constexpr float PanelOuterLine = 2;
constexpr float PanelGap = 6;
constexpr float PanelInnerLine = 1;
constexpr float PanelPaddingX = 48;
constexpr float PanelPaddingY = 40;
constexpr float CaptionTop = 40;
constexpr float SeparatorBelowCaption = 24;

// Windows.
constexpr Engine::Vector2 DialogSize{1040, 560};
constexpr float DialogMaxHeight = 900;
constexpr Engine::Vector2 FullWindowSize{1600, 900};

// Buttons.
constexpr Engine::Vector2 ButtonSize{300, 80};
constexpr float ButtonFrame = 2;
constexpr float ButtonGap = 48;
constexpr float ChoiceGap = 16;
constexpr float ButtonFadeSeconds = 0.1f;

// Spacing and motion.
constexpr float Unit = 8;
constexpr float WindowOpenScale = 0.8f;
constexpr float WindowAnimationSeconds = 0.1f;

}  // namespace Orin::Style
