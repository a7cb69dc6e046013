// In the browser build, the page (and the browser test that drives it) can ask where a named
// object is on the screen: Module.ccall('orin_probe', 'string', ['string'], ['Chapter1Button'])
// answers {"x":…, "y":…, "w":…, "h":…} in CSS pixels of the canvas (with "value", 0 to 1, for a
// slider and "on" for a toggle), or {} when no active object of that name is shown. It reads
// the scenes and changes nothing.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchTargets.h"

namespace {

// The first shown object named by the path's first part anywhere below object, then each
// further part anywhere below the one before ("Ally/Hand0": the hand slot of the player's side).
Engine::GameObject* FindShown(Engine::GameObject& object, std::string_view path) {
  if (!object.activeInHierarchy()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  if (object.name() == name) {
    if (slash == std::string_view::npos) return object.GetComponent<Engine::RectTransform>() ? &object : nullptr;
    for (const auto& child : object.children())
      if (auto* found = FindShown(*child, path.substr(slash + 1))) return found;
  }
  for (const auto& child : object.children())
    if (auto* found = FindShown(*child, path)) return found;
  return nullptr;
}

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
    else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else out += static_cast<char>(c);
  }
  out += '"';
}

// A rectangle of the canvas in CSS pixels of the canvas, y down: "x":…,"y":…,"w":…,"h":… with
// the names' prefix (no braces).
std::string RectFields(const Engine::Rect& rect, const char* prefix = "") {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Engine::Vector2 c : {Engine::Vector2{rect.xMin(), rect.yMin()}, Engine::Vector2{rect.xMax(), rect.yMax()}}) {
    // Canvas units to window points (the canvas's CSS pixels), y down.
    Engine::Vector2 screen = Engine::Screen::CanvasToScreen(c);
    Engine::Vector2 window{screen.x, static_cast<float>(Engine::Screen::height()) - screen.y};
    x0 = std::min(x0, window.x), y0 = std::min(y0, window.y);
    x1 = std::max(x1, window.x), y1 = std::max(y1, window.y);
  }
  char text[200];
  std::snprintf(text, sizeof text, "\"%sx\":%.1f,\"%sy\":%.1f,\"%sw\":%.1f,\"%sh\":%.1f", prefix, x0, prefix, y0,
                prefix, x1 - x0, prefix, y1 - y0);
  return text;
}

// The object's rectangle in CSS pixels of the canvas: {"x":…,"y":…,"w":…,"h":… (without the
// closing brace).
std::string RectJson(Engine::GameObject& object) {
  return "{" + RectFields(object.GetComponent<Engine::RectTransform>()->worldRect());
}

}  // namespace

// Every control a tap can reach now, with the region a tap reaches it in and the rectangle it
// draws: [{"x":…, "y":…, "w":…, "h":…, "drawnx":…, …, "name":…}, …] ("clipped": true where it is
// scrolled partly out of its list's view), for measuring the hit areas at a screen size.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orin_probe_controls() {
  static std::string answer;
  answer = "[";
  if (Engine::App::TryCurrent()) {
    for (const auto& r : Engine::TouchTargets::Regions()) {
      if (answer.size() > 1) answer += ',';
      answer += "{" + RectFields(r.region) + "," + RectFields(r.drawn, "drawn") + (r.clipped ? ",\"clipped\":true" : "") + ",\"name\":";
      AppendJsonString(answer, r.control->gameObject().name());
      answer += '}';
    }
  }
  answer += "]";
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* orin_probe(const char* name) {
  static std::string answer;
  answer = "{}";
  Engine::App* app = Engine::App::TryCurrent();
  if (!app || !name) return answer.c_str();
  Engine::SceneManager& scenes = app->scenes();
  // The scene loaded last is in front: look there first.
  for (int i = scenes.sceneCount() - 1; i >= 0; --i) {
    Engine::Scene* scene = scenes.GetSceneAt(i);
    if (!scene) continue;
    auto roots = scene->GetRootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      Engine::GameObject* found = FindShown(**it, name);
      if (!found) continue;
      char text[200];
      answer = RectJson(*found);
      if (auto* slider = found->GetComponent<Engine::Slider>()) {
        const float span = slider->maxValue() - slider->minValue();
        std::snprintf(text, sizeof text, ",\"value\":%.3f", span > 0 ? (slider->value() - slider->minValue()) / span : 0.0f);
        answer += text;
      }
      if (auto* toggle = found->GetComponent<Engine::Toggle>()) answer += toggle->isOn() ? ",\"on\":true" : ",\"on\":false";
      if (auto* label = found->GetComponent<Engine::Label>()) {
        answer += ",\"text\":";
        AppendJsonString(answer, label->text());
      }
      answer += "}";
      return answer.c_str();
    }
  }
  return answer.c_str();
}
#endif
