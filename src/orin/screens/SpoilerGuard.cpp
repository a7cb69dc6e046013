/*
 * Decides whether a chapter's events and stills open at once or after a question, and colours
 * their tags. WillAsk combines the saved records with the chapters agreed to, and MayOpen shows
 * the dialog when it says so and adds to that set on a yes.
 */
#include "orin/screens/SpoilerGuard.h"

#include "engine/core/AppServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "orin/files/GameRecords.h"
#include "orin/localization/Localization.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/ui/Style.h"
#include "orin/ui/YesNoDialog.h"

namespace Orin::Titles {

namespace {
std::string TableText(const char* key) { return Localization::Exists() ? LocalizationKey(key).Localize() : ""; }
}  // namespace

namespace {
// The chapters agreed to while the app runs.
struct Agreed {
  std::set<int> chapters;
};
}  // namespace

// Held by the current app's services, so the set belongs to that app and is not a global.
std::set<int>& SpoilerGuard::agreed() { return Engine::AppServices::OfCurrentApp().Get<Agreed>().chapters; }

bool SpoilerGuard::WillAsk(int chapter) {
  return Files::GameRecords::ValidChapter(chapter) && !Files::GameRecords::Cleared(chapter) &&
         !agreed().contains(chapter);
}

Engine::Task<bool> SpoilerGuard::MayOpen(int chapter) {
  if (!WillAsk(chapter)) co_return true;
  Engine::Ref<YesNoDialog> dialog = co_await YesNoDialog::Instantiate();
  // A dialog that could not be made counts as a no, and the question comes again next time.
  if (!dialog) co_return false;
  const bool yes = co_await dialog->Show(LocalizationKey(CaptionKey), LocalizationKey(QuestionKey),
                                         LocalizationKey("Select.Open"), LocalizationKey("Select.NotYet"));
  if (yes) agreed().insert(chapter);
  co_return yes;
}

void SpoilerGuard::Mark(Engine::Label* mark, int chapter) {
  if (!mark) return;
  Engine::Transform* parent = mark->transform().parent();
  Engine::Image* tag = parent ? parent->gameObject().GetComponent<Engine::Image>() : nullptr;
  const bool shown = Files::GameRecords::ValidChapter(chapter);
  // Set both ways, as the item templates build the tag hidden.
  if (parent) parent->gameObject().SetActive(shown);
  if (!shown) return;
  const bool cleared = Files::GameRecords::Cleared(chapter);
  mark->SetText(cleared ? "★ " + TableText(ClearedKey) : TableText(NotClearedKey));
  mark->SetColor(cleared ? Style::Ink : Style::Ivory);
  if (tag) tag->SetColor(cleared ? Style::GoldLight : Style::WalnutDeep);
}

}  // namespace Orin::Titles
