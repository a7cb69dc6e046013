/*
 * One flag turns a run of failed saves into a single call of the handler: Failed sets it and
 * Succeeded clears it.
 */
#include "orin/files/SaveNotice.h"

#include "engine/base/Log.h"

namespace Orin::Files::SaveNotice {

namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
bool failing = false;
}  // namespace

void SetHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void Failed(const std::string& what, std::exception_ptr error) {
  Engine::Log::Error("cannot save " + what);
  if (error) Engine::Log::Exception(error);
  if (failing) return;
  // Set before the handler runs, so a save that fails inside the handler is logged without calling
  // it again.
  failing = true;
  if (auto& handler = Handler()) {
    try {
      handler();
    } catch (const std::exception& e) {
      Engine::Log::Exception(e);
    }
  }
}

void Succeeded() { failing = false; }

bool Failing() { return failing; }

}  // namespace Orin::Files::SaveNotice
