#pragma once
// A rolling log of the last few lines, each made of parts that may have a colour of their
// own ("<color=#FF0000FF>Noela</color> discards"). Parts are localised anew at each refresh,
// so the log follows a change of language.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/core/Component.h"
#include "orin/localization/LocalizationKey.h"

namespace Engine {
class Label;
}

namespace Orin {

class MessageWindow : public Engine::Component {
 public:
  class Message {
   public:
    Message(LocalizationKey text, std::optional<Engine::Color> color);
    const LocalizationKey& text() const { return text_; }
    // RRGGBBAA in upper-case hexadecimal, or none.
    const std::optional<std::string>& color() const { return color_; }
    // Each channel times 255, to the nearest integer, limited to 0..255.
    static std::string ColorCode(Engine::Color color);
    std::string Render() const;

   private:
    LocalizationKey text_;
    std::optional<std::string> color_;
  };
  using Line = std::vector<Message>;

  static constexpr int PauseMilliseconds = 100;  // game time, after each addition

  Engine::Ref<Engine::Label> label;  // set on the object
  std::int32_t lineCount = 5;        // set on the object
  std::string separator = " ";       // set on the object

  const std::vector<Line>& lines() const { return lines_; }

  // A new line holding the one part.
  Engine::Task<> AppendLine(const LocalizationKey& message, std::optional<Engine::Color> color = std::nullopt);
  Engine::Task<> AppendLine(const std::string& message, std::optional<Engine::Color> color = std::nullopt);
  // The part joins the last line (or starts the first).
  Engine::Task<> Append(const LocalizationKey& message, std::optional<Engine::Color> color = std::nullopt);
  Engine::Task<> Append(const std::string& message, std::optional<Engine::Color> color = std::nullopt);

  void Refresh();

 private:
  Engine::Task<> Pause();

  std::vector<Line> lines_;
};

}  // namespace Orin
