/*
 * Keeps lines of message parts and writes them to a label as one rich-text string. Each append
 * changes the stored lines, calls Refresh to trim and redraw them, and returns the task of a short
 * pause. The append methods are not coroutines, so the text is already updated when they return,
 * whether or not the task is awaited.
 */
#include "orin/ui/MessageWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/async/Awaitables.h"
#include "engine/ui/Label.h"

namespace Orin {

MessageWindow::Message::Message(LocalizationKey text, std::optional<Engine::Color> color) : text_(std::move(text)) {
  if (color) color_ = ColorCode(*color);
}

// A channel of 0.5 becomes 127.5, rounds to 128 and is written as 80.
std::string MessageWindow::Message::ColorCode(Engine::Color color) {
  auto channel = [](float c) {
    // NaN falls to 0 with the clamp's lower bound.
    const float scaled = std::round(c * 255.0f);
    return static_cast<unsigned>(scaled >= 0 ? std::min(scaled, 255.0f) : 0.0f);
  };
  // Eight hexadecimal digits and the terminating zero.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                channel(color.a));
  return digits;
}

std::string MessageWindow::Message::Render() const {
  std::string shown = text_.Localize();
  if (!color_) return shown;
  return "<color=#" + *color_ + ">" + shown + "</color>";
}

Engine::Task<> MessageWindow::AppendLine(const LocalizationKey& message, std::optional<Engine::Color> color) {
  lines_.push_back(Line{Message(message, color)});
  Refresh();
  return Pause();
}

Engine::Task<> MessageWindow::AppendLine(const std::string& message, std::optional<Engine::Color> color) {
  return AppendLine(LocalizationKey::CreateRaw(message), color);
}

Engine::Task<> MessageWindow::Append(const LocalizationKey& message, std::optional<Engine::Color> color) {
  // With no line yet, back() would be undefined, so an empty one is added first.
  if (lines_.empty()) lines_.emplace_back();
  lines_.back().emplace_back(message, color);
  Refresh();
  return Pause();
}

Engine::Task<> MessageWindow::Append(const std::string& message, std::optional<Engine::Color> color) {
  return Append(LocalizationKey::CreateRaw(message), color);
}

void MessageWindow::Refresh() {
  // A negative lineCount counts as 0, which empties the log; the cast would otherwise turn it into
  // a huge number.
  const std::size_t keep = static_cast<std::size_t>(std::max(lineCount, 0));
  // The oldest lines go first: with six lines and a lineCount of 5, only the first is erased.
  if (lines_.size() > keep) lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(keep));
  std::string shown;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) shown += "\n";
    for (std::size_t j = 0; j < lines_[i].size(); ++j) {
      if (j > 0) shown += separator;
      shown += lines_[i][j].Render();
    }
  }
  if (Engine::Label* text = label.Get()) text->SetText(shown);
}

namespace {
Engine::Task<> Wait(int milliseconds) { co_await Engine::Delay(milliseconds); }
}  // namespace

Engine::Task<> MessageWindow::Pause() { return StartTask(Wait(PauseMilliseconds)); }

}  // namespace Orin
