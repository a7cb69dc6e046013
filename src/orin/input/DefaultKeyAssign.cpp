/*
 * Builds a new table on every call, in three lists: single keys, pairs of keys read as a signed
 * axis, and the platform's analogue axes. The same physical key may serve more than one list: the
 * left arrow is both a Left press and -1 on Horizontal.
 */
#include "orin/input/DefaultKeyAssign.h"

#include "orin/input/KeyNames.h"

namespace Orin {

std::shared_ptr<KeyAssign> MakeDefaultKeyAssign() {
  using Engine::KeyCode;
  namespace Pad = Engine::GamepadButton;
  namespace N = KeyNames;
  auto a = std::make_shared<KeyAssign>();
  // One key may stand under several names: Return is both Submit and Advance, PageUp both Back and
  // PageUp. KeyBind::SendSignals stops at the first name a control consumes, so such a press acts
  // once.
  a->appKeys = {
      {N::Submit, KeyCode::Return},     {N::Submit, KeyCode::KeypadEnter}, {N::Submit, KeyCode::Space},
      {N::Submit, Pad::South},          {N::Cancel, KeyCode::Escape},      {N::Cancel, KeyCode::Backspace},
      {N::Cancel, Pad::East},           {N::Advance, KeyCode::Return},     {N::Advance, KeyCode::KeypadEnter},
      {N::Advance, KeyCode::Space},     {N::Advance, Pad::South},          {N::Back, KeyCode::PageUp},
      {N::History, KeyCode::L},         {N::History, Pad::LeftShoulder},
      {N::Hide, KeyCode::H},             {N::Hide, Pad::North},
      {N::Auto, KeyCode::A},            {N::Auto, Pad::West},              {N::Skip, KeyCode::LeftControl},
      {N::Skip, KeyCode::RightControl}, {N::Skip, Pad::RightShoulder},
      {N::Left, KeyCode::LeftArrow},    {N::Left, Pad::DPadLeft},          {N::Right, KeyCode::RightArrow},
      {N::Right, Pad::DPadRight},       {N::Up, KeyCode::UpArrow},         {N::Up, Pad::DPadUp},
      {N::Down, KeyCode::DownArrow},    {N::Down, Pad::DPadDown},
      {N::Next, KeyCode::Tab},          {N::PageUp, KeyCode::PageUp},      {N::PageDown, KeyCode::PageDown},
  };
  // Up and right are positive, as the stick reads them.
  a->axisButtons = {
      {N::Horizontal, KeyCode::RightArrow, KeyCode::LeftArrow},
      {N::Horizontal, Pad::DPadRight, Pad::DPadLeft},
      {N::Vertical, KeyCode::UpArrow, KeyCode::DownArrow},
      {N::Vertical, Pad::DPadUp, Pad::DPadDown},
  };
  // Horizontal and Vertical repeat the names of the key pairs above, and the largest reading wins:
  // right arrow held with the stick at 0.3 gives 1.
  a->appAxes = {
      {N::Horizontal, "Horizontal"},
      {N::Vertical, "Vertical"},
      {N::ScrollVertical, "Right Stick Y"},
      // The triggers read 0 at rest and 1 pulled all the way; the story takes a pull past
      // half way as a press.
      {N::Skip, "Right Trigger"},
      {N::Back, "Left Trigger"},
  };
  return a;
}

}  // namespace Orin
