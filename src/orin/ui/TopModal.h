#pragma once
// The full-screen input blocker above every other layer. Any number of holders may hold it;
// it is shown while at least one has not let go.
//
//   {
//     TopModal::Handler hold = TopModal::Hold();
//     co_await LoadTheWindow();   // clicks go nowhere meanwhile
//   }                             // released here, also when the await throws or is cancelled
#include <cstdint>
#include <set>

#include "engine/base/Object.h"
#include "engine/core/Component.h"

namespace Orin {

class TopModal : public Engine::Component {
 public:
  // One hold on the blocker. Move-only; letting go twice (Dispose, then the destructor)
  // releases only once.
  class Handler {
   public:
    Handler() = default;
    Handler(Handler&& other) noexcept;
    Handler& operator=(Handler&& other) noexcept;
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
    ~Handler() { Dispose(); }

    std::int32_t Id() const { return id; }
    void Dispose();

   private:
    friend class TopModal;
    Handler(TopModal* owner, std::int32_t id) : owner(owner), id(id) {}
    Engine::Ref<TopModal> owner;
    std::int32_t id = -1;
  };

  static TopModal* Instance();
  // A hold on the live blocker, or an empty handler when there is none (a scene tested
  // without the persistent scene): nothing to block then.
  static Handler Hold();

  // Makes the blocker on a full-screen canvas object.
  static TopModal& Build(Engine::GameObject& canvasObject);

  [[nodiscard]] Handler Enable();
  bool IsShown() const { return !handlerIds.empty(); }
  std::int32_t NextHandlerId() const { return nextHandlerId; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Release(std::int32_t id);

  std::int32_t nextHandlerId = 0;
  std::set<std::int32_t> handlerIds;
};

}  // namespace Orin
