/*
 * Checks what compiling a script produces: the commands in the order they were yielded, and one
 * record per spoken line with its position and the picture, looping sound and music in force
 * there. The expected positions follow from the order of yields in FixtureScript, so a change
 * there must be carried over here. Pictures, clips and music are compared by pointer, commands by
 * type and by what they change.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "orin/novels/CompiledScript.h"
#include "orin/novels/Talk.h"
#include "StoryFixture.h"

namespace {

using Orin::Novels::CompiledScript;
using Orin::Novels::State;
using StoryTesting::FixtureScript;

TEST(ScriptCompile, RecordsEachLineWithTheStateAfterEverythingUpToIt) {
  FixtureScript script;
  CompiledScript compiled = script.Compile();
  ASSERT_EQ(compiled.commands().size(), 18u);

  // index is the position among all commands, counted from 0: room, theme, rain and fade-in take 0
  // to 3, so the first line is 4. State takes picture, sound and music in that order.
  struct Expected {
    int index;
    State state;
    const char* text;
  };
  // A line sees the looping rain until no sound ends it (the one-shot thunder plays over it),
  // the room until the still is cleared, the theme until the music is stopped.
  const Expected expected[] = {
      {4, State(script.room, script.rain, script.theme), "雨だね。"},
      {6, State(nullptr, script.rain, script.theme), "暗くなった。"},
      {8, State(nullptr, script.rain, script.theme), "雷が鳴った。"},
      {16, State(script.sky, nullptr, nullptr), "晴れた!"},
  };
  ASSERT_EQ(compiled.records().size(), std::size(expected));
  for (std::size_t r = 0; r < std::size(expected); ++r) {
    SCOPED_TRACE(r);
    const auto& record = compiled.records()[r];
    EXPECT_EQ(record.index, expected[r].index);
    EXPECT_TRUE(record.state == expected[r].state);
    auto* line = dynamic_cast<Orin::Novels::Talk*>(record.command.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Text().Localize(), expected[r].text);
    // Goes back to the ICommand base to compare like pointers: the record must share the object in
    // the command list, not hold a copy of it.
    EXPECT_EQ(dynamic_cast<Orin::Novels::ICommand*>(line), compiled.commands()[record.index].get());
  }
}

TEST(ScriptCompile, AScriptWithoutLinesHasNoRecords) {
  FixtureScript script;
  script.withLines = false;
  CompiledScript compiled = script.Compile();
  EXPECT_EQ(compiled.commands().size(), 14u);
  EXPECT_TRUE(compiled.records().empty());
}

TEST(ScriptCompile, EachCompileMakesNewCommandsInTheSameOrder) {
  FixtureScript script;
  CompiledScript first = script.Compile();
  CompiledScript second = script.Compile();
  ASSERT_EQ(first.commands().size(), second.commands().size());
  for (std::size_t i = 0; i < first.commands().size(); ++i) {
    SCOPED_TRACE(i);
    const auto& a = *first.commands()[i];
    const auto& b = *second.commands()[i];
    EXPECT_NE(&a, &b);
    EXPECT_EQ(typeid(a), typeid(b));
    EXPECT_EQ(a.CanChangeImage(), b.CanChangeImage());
    // Both compiles read the same script members, so even the asset pointers must match.
    EXPECT_EQ(a.Image(), b.Image());
    EXPECT_EQ(a.CanChangeSound(), b.CanChangeSound());
    EXPECT_EQ(a.Sound(), b.Sound());
    EXPECT_EQ(a.CanChangeMusic(), b.CanChangeMusic());
    EXPECT_EQ(a.Music(), b.Music());
  }
  ASSERT_EQ(first.records().size(), second.records().size());
  for (std::size_t r = 0; r < first.records().size(); ++r) {
    EXPECT_EQ(first.records()[r].index, second.records()[r].index);
    EXPECT_TRUE(first.records()[r].state == second.records()[r].state);
  }
}

class ScriptWithAHole : public Orin::Novels::Script {
 protected:
  Orin::Generator<Orin::Novels::CommandPtr> Execute() const override {
    co_yield FadeIn();
    co_yield nullptr;
  }
};

TEST(ScriptCompile, AMissingCommandIsRefusedWithItsPosition) {
  try {
    ScriptWithAHole().Compile();
    FAIL() << "compiled";
  } catch (const std::invalid_argument& e) {
    // Positions count from 0: the fade-in is 0, the null command 1.
    EXPECT_STREQ(e.what(), "script yielded no command at position 1");
  }
}

}  // namespace
