/*
 * Checks who owns services and how long they live. Get makes a service on first use and returns
 * the same one afterwards, while Find only looks. Services belong to the current app and are
 * destroyed with it in reverse order of creation; with no app running, a process-wide set is used,
 * and it survives an app that comes and goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/AppServices.h"
#include "support/TestApp.h"

namespace {

// Destructors write here only while it is set. It points at a vector local to a test, so the test
// must clear it before that vector dies.
std::vector<std::string>* destroyed = nullptr;

struct Counter {
  int value = 0;
};
struct Named {
  std::string name = "first";
  ~Named() {
    if (destroyed) destroyed->push_back(name);
  }
};
struct DependsOnNamed {
  DependsOnNamed() { Engine::AppServices::OfCurrentApp().Get<Named>(); }
  ~DependsOnNamed() {
    if (destroyed) destroyed->push_back("depends");
  }
};

TEST(AppServices, EachAppHasItsOwnAndTheyEndWithIt) {
  std::vector<std::string> order;
  destroyed = &order;
  {
    Testing::TestApp app;
    Engine::AppServices& services = Engine::AppServices::OfCurrentApp();
    EXPECT_EQ(&services, &app->services());
    services.Get<Counter>().value = 5;
    EXPECT_EQ(services.Get<Counter>().value, 5) << "made once, then found";
    services.Get<DependsOnNamed>();  // makes Named first, from its constructor
  }
  // The last made goes first: what depends on another service ends before it.
  EXPECT_EQ(order, (std::vector<std::string>{"depends", "first"}));

  Testing::TestApp next;
  EXPECT_EQ(Engine::AppServices::OfCurrentApp().Find<Counter>(), nullptr);
  EXPECT_EQ(Engine::AppServices::OfCurrentApp().Get<Counter>().value, 0) << "the next app starts afresh";
  destroyed = nullptr;
}

TEST(AppServices, WithoutAnAppTheProcessHoldsThem) {
  ASSERT_EQ(Engine::App::TryCurrent(), nullptr);
  Engine::AppServices& process = Engine::AppServices::OfCurrentApp();
  process.Get<Counter>().value = 3;
  EXPECT_EQ(&Engine::AppServices::OfCurrentApp(), &process);
  {
    Testing::TestApp app;
    EXPECT_NE(&Engine::AppServices::OfCurrentApp(), &process);
  }
  EXPECT_EQ(Engine::AppServices::OfCurrentApp().Get<Counter>().value, 3);
}

}  // namespace
