/*
 * Names the asset packs a chapter or the lists need, and loads them for the caller, turning a load
 * error into a notice and a false result.
 */
#include "orin/screens/PackFetch.h"

#include "engine/assets/AssetPacks.h"
#include "engine/assets/Resources.h"
#include "orin/files/AssetBundleUtil.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/ui/NoticeDialog.h"

namespace Orin::PackFetch {

std::vector<std::string> Chapter(int chapter) { return {"chapter" + std::to_string(chapter)}; }

std::vector<std::string> Lists() { return {"thumbs", "stills1", "stills2", "stills3"}; }

Engine::Task<bool> Fetch(std::vector<std::string> packs) {
  const std::optional<std::string> error = co_await Files::AssetBundleUtil::LoadPacksAsync(std::move(packs));
  if (!error) co_return true;
  // The error only decides the branch and its text is not shown. The result is false even when the
  // dialog reference is empty.
  Engine::Ref<NoticeDialog> dialog = co_await NoticeDialog::Instantiate();
  if (NoticeDialog* d = dialog.Get())
    co_await d->Show(LocalizationKey("Notice.DownloadCaption"), LocalizationKey("Notice.DownloadFailed"));
  co_return false;
}

int Generation() { return Engine::Resources::Registry().packs().generation(); }

}  // namespace Orin::PackFetch
