/*
 * Drives the three dialogs with pointer clicks and checks when each one answers relative to its
 * closing animation. Open waits for a dialog to load, Show returns a task, Opened lets the window
 * reach full size, and Click presses a child found by path. Many tests keep references to the root
 * and window from before the click, because the dialog destroys itself and those references then
 * turn false. TopModal, the input blocker, is watched as well: it is held during loading and
 * animation and must be free afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/common/Utf.h"
#include "orin/localization/LocalizationKey.h"
#include "orin/text/Ruler.h"
#include "orin/ui/NoticeDialog.h"
#include "orin/ui/SelectDialog.h"
#include "orin/ui/SystemScene.h"
#include "orin/ui/TopModal.h"
#include "orin/ui/YesNoDialog.h"
#include "support/PointerInput.h"
#include "support/TestApp.h"

namespace {

using Orin::LocalizationKey;
using Orin::NoticeDialog;
using Orin::SelectDialog;
using Orin::TopModal;
using Orin::YesNoDialog;

constexpr double Frame = 0.01;

LocalizationKey Raw(const std::string& text) { return LocalizationKey::CreateRaw(text); }

// The scene is empty, so a click can only meet the dialogs or what the system scene brings.
// Templates are registered before any dialog is opened, since dialogs are created from them by
// asset name.
struct DialogTest : ::testing::Test {
  Testing::TestApp app;
  DialogTest() {
    app->scenes().Register("Scene", [](Engine::Scene&) {});
    Orin::SystemScene::Register(*app);
    auto& resources = app->resources();
    resources.RegisterTemplate(YesNoDialog::AssetName, YesNoDialog::BuildTemplate);
    resources.RegisterTemplate(NoticeDialog::AssetName, NoticeDialog::BuildTemplate);
    resources.RegisterTemplate(SelectDialog::AssetName, SelectDialog::BuildTemplate);
    app->Start("Scene");
    app->Step(Frame);
  }

  template <class T>
  Engine::Ref<T> Open(Engine::Task<Engine::Ref<T>> instantiating) {
    EXPECT_TRUE(app->RunUntil([&] { return instantiating.IsCompleted(); }, 10, Frame));
    // Loading holds the blocker, so a completed load must have let it go before Show is called.
    EXPECT_FALSE(TopModal::Instance()->IsShown());
    return instantiating.Result();
  }
  // Lets the opening animation run out.
  void Opened() { app->RunFor(0.15, Frame); }

  // Clicks the middle of the target's world rectangle; world units serve directly as pointer
  // positions. The fatal check leaves only this function, so the calling test goes on after a path
  // that was not found.
  void Click(Engine::Ref<Engine::GameObject> dialog, const std::string& path) {
    Engine::GameObject* target = dialog->Find(path);
    ASSERT_NE(target, nullptr) << path;
    Engine::Rect r = Engine::RectTransform::Of(*target).worldRect();
    pointer.Click({r.x + r.width / 2, r.y + r.height / 2});
  }
  float WindowScale(const Engine::Ref<Engine::GameObject>& window) { return window->transform().localScale().x; }

  // Declared after app because it is built from it, and members are initialized in the order of
  // declaration.
  Testing::PointerInput pointer{*app};
};

TEST_F(DialogTest, YesNoAnswersAfterTheWindowHasClosedAndIsGone) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    // A fresh dialog for each answer, since answering destroys it.
    Engine::Ref<YesNoDialog> dialog = Open(YesNoDialog::Instantiate());
    ASSERT_TRUE(dialog);
    Engine::Task<bool> answer = dialog->Show(Raw("確認"), Raw("対戦をやめますか？"), Raw("はい"), Raw("いいえ"));
    EXPECT_EQ(dialog->caption->text(), "確認");
    EXPECT_EQ(dialog->yesLabel->text(), "はい");
    EXPECT_EQ(dialog->noLabel->text(), "いいえ");
    // Copied out now, so that the scale can still be read without going through the dialog.
    Engine::Ref<Engine::GameObject> window = dialog->window;
    app->Step(Frame);
    // After a single frame the scale is already between 0.8 and 0.9: the window grows from near
    // its full size, not from nothing.
    EXPECT_GT(WindowScale(window), 0.8f);
    EXPECT_LT(WindowScale(window), 0.9f);
    EXPECT_TRUE(TopModal::Instance()->IsShown()) << "held while the window opens";
    Opened();
    EXPECT_EQ(WindowScale(window), 1);

    // Watches the whole dialog; the reference turns false when the object is destroyed.
    Engine::Ref<Engine::GameObject> root(&dialog->gameObject());
    Click(root, yes ? "Window/PositiveButton" : "Window/NegativeButton");
    // Closing takes about a tenth of a second. At 0.05 the window is part of the way down and the
    // caller still waits; at 0.05 + 0.06 = 0.11 it has closed and the answer is there.
    app->RunFor(0.05, Frame);
    EXPECT_FALSE(answer.IsCompleted());
    EXPECT_GT(WindowScale(window), 0);
    EXPECT_LT(WindowScale(window), 1);
    app->RunFor(0.06, Frame);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), yes);
    // The dialog goes just after its answer, so one more frame passes before the references and
    // the blocker are checked.
    app->Step(Frame);
    EXPECT_FALSE(root) << "destroyed once answered";
    EXPECT_FALSE(TopModal::Instance()->IsShown());
  }
}

TEST_F(DialogTest, NoticeResumesItsCallerBeforeTheWindowHasClosed) {
  Engine::Ref<NoticeDialog> dialog = Open(NoticeDialog::Instantiate());
  Engine::Task<> closed = dialog->Show(Raw("終了"), Raw("勝利！"));
  Opened();
  Engine::Ref<Engine::GameObject> root(&dialog->gameObject());
  Engine::Ref<Engine::GameObject> window = dialog->window;
  Click(root, "Window/Button");
  // No frames are run between the click and this check. The order is the reverse of the yes/no
  // dialog: the caller goes on first, then the window shrinks.
  EXPECT_TRUE(closed.IsCompleted());
  EXPECT_EQ(WindowScale(window), 1) << "still open when the caller goes on";
  // Time for the closing animation, after which the dialog must be gone although nobody waits for
  // it any more.
  app->RunFor(0.12, Frame);
  EXPECT_FALSE(root);
}

TEST_F(DialogTest, SelectGivesTheChosenIndexOrNothingAfterACancel) {
  {
    Engine::Ref<SelectDialog> dialog = Open(SelectDialog::Instantiate());
    Engine::Task<std::optional<std::int32_t>> choice =
        dialog->Show(Raw("選択"), Raw("どれにしますか"), {Raw("一"), Raw("二"), Raw("三")});
    Opened();
    Engine::Ref<Engine::GameObject> root(&dialog->gameObject());
    Engine::GameObject* list = root->Find("Window/Choices");
    // The template stays as child 0, so choice i sits at child i + 1. Child 3 is therefore the
    // third choice and gives index 2.
    ASSERT_EQ(list->childCount(), 4) << "the inactive template and its three copies";
    EXPECT_FALSE(list->GetChild(0)->activeSelf());
    EXPECT_EQ(list->GetChild(3)->GetComponentInChildren<Engine::Label>()->text(), "三");

    // The copies aren't addressed by path here but by position, so the click point is worked out
    // by hand as in Click.
    Engine::Ref<Engine::GameObject> third = list->GetChild(3);
    Engine::Rect r = Engine::RectTransform::Of(*third).worldRect();
    pointer.Click({r.x + r.width / 2, r.y + r.height / 2});
    ASSERT_TRUE(choice.IsCompleted());
    EXPECT_EQ(choice.Result(), 2);
    EXPECT_EQ(WindowScale(dialog->window), 1) << "a choice closes without the animation";
    // The result comes first and the destruction one frame later, which is why the window could
    // still be read above.
    app->Step(Frame);
    EXPECT_FALSE(root);
  }
  {
    Engine::Ref<SelectDialog> dialog = Open(SelectDialog::Instantiate());
    Engine::Task<std::optional<std::int32_t>> choice = dialog->Show(Raw("選択"), Raw(""), {Raw("一"), Raw("二")});
    Opened();
    Engine::Ref<Engine::GameObject> root(&dialog->gameObject());
    Click(root, "Window/CancelButton");
    // Cancel plays the closing animation before it completes, unlike a choice.
    EXPECT_FALSE(choice.IsCompleted()) << "cancel closes first";
    app->RunFor(0.12, Frame);
    ASSERT_TRUE(choice.IsCompleted());
    EXPECT_EQ(choice.Result(), std::nullopt);
    app->Step(Frame);
    EXPECT_FALSE(root);
  }
  {
    Engine::Ref<SelectDialog> dialog = Open(SelectDialog::Instantiate());
    // This overload takes one button text and returns a task without a value, as there is nothing
    // to choose between.
    Engine::Task<> done = dialog->Show(Raw("お知らせ"), Raw("続けます"), Raw("はい"));
    Opened();
    // Child 1 is the only real button; child 0 is the inactive template.
    Engine::GameObject* only = dialog->gameObject().Find("Window/Choices")->GetChild(1);
    Engine::Rect r = Engine::RectTransform::Of(*only).worldRect();
    pointer.Click({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_TRUE(done.IsCompleted());
  }
}

// A caller must not wait forever for a dialog that was destroyed from outside. The task counts as
// completed, but reading its result throws the cancellation.
TEST_F(DialogTest, ADialogGoneUnansweredCancelsItsCaller) {
  Engine::Ref<YesNoDialog> dialog = Open(YesNoDialog::Instantiate());
  Engine::Task<bool> answer = dialog->Show(Raw("a"), Raw("b"), Raw("c"), Raw("d"));
  Opened();
  Engine::Object::Destroy(&dialog->gameObject());
  app->Step(Frame);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_THROW(answer.Result(), Engine::OperationCanceledException);
}

TEST_F(DialogTest, AMissingWindowFailsAndLetsGoOfTheBlocker) {
  // No template has this name, so the load must fail. The failure is kept in the task and thrown
  // when the result is read, not at this call.
  Engine::Task<Engine::Ref<YesNoDialog>> loading = Orin::UIUtil::InstantiateWindow<YesNoDialog>("NoSuchWindow");
  EXPECT_TRUE(TopModal::Instance()->IsShown()) << "held while the window loads";
  app->RunFrames(3, Frame);
  ASSERT_TRUE(loading.IsFaulted());
  EXPECT_THROW(loading.Result(), std::runtime_error);
  // The failing path has to release the hold too, or input would stay blocked with no window on
  // the screen.
  EXPECT_FALSE(TopModal::Instance()->IsShown());
}

TEST_F(DialogTest, ALongJapaneseMessageWrapsByTheRulesAndStaysInsideThePanel) {
  Engine::Ref<NoticeDialog> dialog = Open(NoticeDialog::Instantiate());
  std::string text;
  // Six times 27 characters make 162, with commas, full stops and corner brackets that
  // line-breaking rules treat specially.
  for (int i = 0; i < 6; ++i) text += "山札からカードを一枚めくり、「場札」に重ねてください。";
  Engine::Task<> shown = dialog->Show(Raw("説明"), Raw(text));
  // Read with no frame in between, so Show must have fitted and wrapped the text by the time it
  // returns.
  Engine::Label& label = *dialog->message;
  EXPECT_LT(label.fontSize(), Orin::Style::Body.size) << "shrunk to fit";
  EXPECT_GE(label.fontSize(), Orin::Style::BodyMinimumSize);
  EXPECT_LE(label.preferredHeight(), label.rectTransform().size().y);
  // In UTF-16 each of these characters is one unit, so the neighbours of a line break can be
  // reached by index. In UTF-8 they would take several bytes.
  const std::u16string shownText = Orin::ToUtf16(label.text());
  Orin::HyphenationJpns::Ruler rules;
  int lines = 1;
  // Writing i + 1 < size keeps the look at the next character in range and avoids the wrap-around
  // that size - 1 would give for an empty string.
  for (std::size_t i = 0; i + 1 < shownText.size(); ++i) {
    if (shownText[i] != u'\n') continue;
    // Counted before the checks, so lines names the line that begins after the break and lines - 1
    // the one that ends there.
    ++lines;
    EXPECT_TRUE(rules.CanBeginLine(shownText[i + 1])) << "line " << lines;
    EXPECT_TRUE(rules.CanEndLine(shownText[i - 1])) << "line " << lines - 1;
  }
  // Makes sure that at least three breaks were really examined; an unwrapped text would pass the
  // loop without a check.
  EXPECT_GT(lines, 3);
}

}  // namespace
