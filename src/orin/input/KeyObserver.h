#pragma once
// Reads the assigned keys once per frame and hands the frame's key names to the key-bound
// controls (KeyBind). One lives in the persistent scene "System".
//
//   KeyObserver::Instance()->GetButtonDown("Submit");
//   KeyObserver::Instance()->SetAppInput(std::make_shared<MyReplay>());  // another source
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "orin/input/AxisPositions.h"
#include "orin/input/IInput.h"
#include "orin/input/KeyAssign.h"

namespace Orin {

class KeyObserver : public Engine::Component {
 public:
  // Set in the scene: the assignment used when nothing else was set.
  std::shared_ptr<const KeyAssign> defaultKeyAssign;

  static KeyObserver* Instance();
  // Adds the observer to the object, starting from the stored "DefaultKeyAssign".
  static KeyObserver& Build(Engine::GameObject& object);

  const std::shared_ptr<IInput>& AppInput() const { return appInput_; }
  void SetAppInput(std::shared_ptr<IInput> input);

  // Replaces the assignment in force by these, laid end to end (none: observe nothing).
  void SetKeyAssign(const std::vector<std::shared_ptr<const KeyAssign>>& keyAssigns);
  const MergedKeyAssign& keyAssign() const { return keyAssign_; }

  bool GetButtonDown(const std::string& name) const;
  bool GetButton(const std::string& name) const;

  // This frame's readings; valid while the controls are handed them.
  const std::vector<std::string>& downKeys() const { return downKeys_; }
  const std::vector<std::string>& upKeys() const { return upKeys_; }
  const AxisPositions& axisPositions() const { return axisPositions_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Observe();

  std::shared_ptr<IInput> appInput_ = std::make_shared<DefaultInput>();
  MergedKeyAssign keyAssign_;
  std::vector<std::string> downKeys_, upKeys_;
  AxisPositions axisPositions_;
};

}  // namespace Orin
