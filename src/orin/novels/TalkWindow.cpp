#include "orin/novels/TalkWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/common/Utf.h"
#include "orin/localization/Localization.h"
#include "orin/novels/ITalker.h"
#include "orin/novels/Setting.h"
#include "orin/text/RubyText.h"
#include "orin/text/Vibrate.h"

namespace Orin {

Engine::FontLanguage TalkWindow::FontLanguageOf(LanguageCode language) {
  switch (language) {
    case LanguageCode::English: return Engine::FontLanguage::English;
    case LanguageCode::ChineseSimplified: return Engine::FontLanguage::SimplifiedChinese;
    case LanguageCode::ChineseTraditional: return Engine::FontLanguage::TraditionalChinese;
    default: return Engine::FontLanguage::Japanese;
  }
}

LanguageCode TalkWindow::LanguageOf(const LocalizationKey& text) { return text.TextLanguage().value_or(CurrentLanguage()); }

std::map<LanguageCode, int> TalkWindow::DefaultFontSizes() {
  return {{LanguageCode::Japanese, 48},
          {LanguageCode::English, 40},
          {LanguageCode::ChineseSimplified, 48},
          {LanguageCode::ChineseTraditional, 48}};
}

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

LanguageCode TalkWindow::CurrentLanguage() {
  // A window shown before the localisation exists (a test's bare scene) reads Japanese, the
  // language the game starts in.
  return Localization::Exists() ? Localization::CurrentLanguage() : LanguageCode::Japanese;
}

void TalkWindow::ConfigureMessageLabel(Engine::Label& label, int fontSize) {
  label.SetFontSize(static_cast<float>(fontSize));
  label.SetLineSpacing(Metrics::LineSpacing);
  label.SetAlignment(Engine::TextAnchor::UpperLeft);
  label.SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
  // A line too long for the box is a content error that the script tests catch; at run time
  // it runs on below rather than losing its end.
  label.SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
  label.SetRichText(true);
}

void TalkWindow::Start() {
  if (progressingTexts.empty()) ApplyLanguage(CurrentLanguage());
}

// Before each line is wrapped: a line is measured at the size and in the face it is drawn with.
void TalkWindow::ApplyLanguage(LanguageCode language) {
  Engine::Label* label = messageLabel.Get();
  if (!label || !changeFontSizeDependingOnLanguage) return;
  auto size = FontSizes.find(language);
  if (size != FontSizes.end()) label->SetFontSize(static_cast<float>(size->second));
  label->SetLanguage(FontLanguageOf(language));
}

void TalkWindow::Set(const ITalker* talker) {
  const std::string name = talker ? talker->CharacterName().Localize() : LocalizationKey().Localize();
  if (Engine::Label* label = characterNameLabel.Get()) label->SetText(name);
  if (Engine::GameObject* plate = namePlate.Get()) plate->SetActive(!name.empty());
}

void TalkWindow::SetTextColor(Engine::Color color) {
  if (Engine::Label* label = characterNameLabel.Get()) label->SetColor(color);
  if (Engine::Label* label = messageLabel.Get()) label->SetColor(color);
  if (RubyText* ruby = rubyLabel.Get())
    if (Engine::Label* label = ruby->gameObject().GetComponent<Engine::Label>()) label->SetColor(color);
}

void TalkWindow::SetVibrate(bool enable, float interval) {
  Engine::Label* label = messageLabel.Get();
  Vibrate* vibrate = label ? label->gameObject().GetComponent<Vibrate>() : nullptr;
  if (!vibrate) return;
  vibrate->SetEnabled(enable);
  vibrate->interval = interval;
  auto distance = VibrateDistances.find(CurrentLanguage());
  if (distance != VibrateDistances.end()) vibrate->distance = distance->second;
}

RichTextBuilder TalkWindow::Parse(const std::string& text) {
  const std::u16string units = ToUtf16(text);
  try {
    return RichTextBuilder::Parse(units);
  } catch (const std::invalid_argument& e) {
    Engine::Log::Warning(std::string("talk line markup broken: ") + e.what());
    return RichTextBuilder(units);
  }
}

Engine::Task<> TalkWindow::Talk(const LocalizationKey& text, float secondsPerCharacter) {
  const LanguageCode language = LanguageOf(text);
  ApplyLanguage(language);
  RichTextBuilder line = Parse(text.Localize());
  if (enableHyphenation)
    if (Engine::Label* label = messageLabel.Get()) line = line.WrapWithHyphenation(*label, ruler, false);
  progress = 0;
  ++generation;
  progressingTexts.clear();

  const std::u16string& body = line.body();
  if (std::count(body.begin(), body.end(), u'\n') >= Metrics::MaxLines)
    Engine::Log::Warning("talk line longer than the window: " + text.Localize());
  if (secondsPerCharacter != 0) {
    progressingTexts.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (body[i] == u'\n') continue;
      // A character outside the basic plane is one step, never half of its pair.
      if (IsHighSurrogate(body[i]) && i + 1 < body.size()) continue;
      progressingTexts.push_back(line.Substring(0, static_cast<int>(i) + 1).ToStringWithRuby());
    }
  }
  // The zero-speed path, and a line with nothing but line feeds, show the whole text as it is.
  if (progressingTexts.empty()) progressingTexts.push_back(line.ToStringWithRuby());
  if (secondsPerCharacter == 0 || Novels::Setting::SecondsPerCharacter(secondsPerCharacter) == 0) {
    Finish();
    return Engine::CompletedTask();
  }

  if (language == LanguageCode::English) secondsPerCharacter /= 2;
  return StartTask(Type(generation, secondsPerCharacter, Engine::Time::realtimeSinceStartup()));
}

// Typing runs on real time, so the game's time scale does not slow it and a slow frame skips
// characters instead of holding the text back. The typing speed is read at every frame: what
// is typed stays, and the rest comes at the new speed.
Engine::Task<> TalkWindow::Type(int lineGeneration, float secondsPerCharacter, double start) {
  const int last = static_cast<int>(progressingTexts.size()) - 1;
  // Characters typed before the last change of speed, the moment of it, and the speed since.
  double typedBefore = 0;
  double since = start;
  float perCharacter = Novels::Setting::SecondsPerCharacter(secondsPerCharacter);
  for (;;) {
    if (progress >= last) {
      Finish();
      co_return;
    }
    if (generation != lineGeneration) co_return;
    const double now = Engine::Time::realtimeSinceStartup();
    const float speedNow = Novels::Setting::SecondsPerCharacter(secondsPerCharacter);
    if (speedNow != perCharacter) {
      if (perCharacter > 0) typedBefore += (now - since) / perCharacter;
      since = now;
      perCharacter = speedNow;
    }
    const double typed = perCharacter <= 0 ? last : typedBefore + (now - since) / perCharacter;
    progress = std::clamp(static_cast<int>(std::floor(typed)), 0, last);
    Show(progressingTexts[static_cast<std::size_t>(progress)]);
    co_await Engine::NextFrame();
  }
}

void TalkWindow::Finish() {
  if (progressingTexts.empty()) return;  // no line yet
  progress = static_cast<int>(progressingTexts.size()) - 1;
  Show(progressingTexts.back());
}

void TalkWindow::Show(const StringWithRuby& step) {
  if (Engine::Label* label = messageLabel.Get()) {
    std::string text = ToUtf8(step.body());
    if (text != label->text()) label->SetText(std::move(text));
  }
  if (RubyText* ruby = rubyLabel.Get()) ruby->Set(step);
}

bool TalkWindow::LineFits(const std::string& name, const std::string& text, LanguageCode language) {
  if (!Engine::FontLibrary::Instance().available()) throw std::logic_error("the game's fonts are not installed");
  const auto sizes = DefaultFontSizes();
  auto size = sizes.find(language);
  const int fontSize = size != sizes.end() ? size->second : sizes.at(LanguageCode::Japanese);

  // A detached label measures like the window's without any scene around it.
  Engine::GameObject probe("LineFitProbe");
  Engine::RectTransform::Of(probe).SetSizeDelta({Metrics::MessageWidth, Metrics::MessageHeight});
  auto* message = probe.AddComponent<Engine::Label>();
  ConfigureMessageLabel(*message, fontSize);
  message->SetLanguage(FontLanguageOf(language));

  RichTextBuilder line;
  try {
    line = RichTextBuilder::Parse(ToUtf16(text));
  } catch (const std::invalid_argument&) {
    return false;
  }
  HyphenationJpns::Ruler ruler;
  line = line.WrapWithHyphenation(*message, ruler, false);
  message->SetText(ToUtf8(line.ToStringWithRuby().body()));
  if (message->cachedTextGenerator().lineCount() > Metrics::MaxLines) return false;

  Engine::GameObject nameProbe("NameFitProbe");
  Engine::RectTransform::Of(nameProbe).SetSizeDelta({Metrics::NameWidth, 60});
  auto* nameLabel = nameProbe.AddComponent<Engine::Label>();
  nameLabel->SetFontSize(Metrics::NameFontSize);
  nameLabel->SetFontStyle(Engine::FontStyle::Bold);
  nameLabel->SetLanguage(FontLanguageOf(language));
  nameLabel->SetText(name);
  return nameLabel->preferredWidth() <= Metrics::NameWidth;
}

}  // namespace Orin
