/*
 * Checks the order in which Event calls its handlers and what happens when they are removed,
 * destroyed or throw during a raise. Handlers write their name and the raised value to one shared
 * list, which the tests compare after each raise. The last test checks the same care for errors on
 * the scene system's own event.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/Headless.h"

namespace {
// Global, so the fixture empties it before each test, and tests clear it between raises.
std::vector<std::string> g_order;

class Listener : public Component {
 public:
  std::string label;
  Event<int>* source = nullptr;
  bool removeSelf = false;
  // Writes its entry first and then may remove itself, so the removal happens while the raise is
  // still running.
  void OnValue(int v) {
    g_order.push_back(label + std::to_string(v));
    if (removeSelf) source->Remove(this, &Listener::OnValue);
  }
};
void FreeHandler(int v) { g_order.push_back("free" + std::to_string(v)); }

class EventTest : public HeadlessTest {
 protected:
  EventTest() { g_order.clear(); }
  // The listener gets a pointer to the fixture's event for removing itself, but is not subscribed
  // here.
  Listener* Make(const std::string& label) {
    auto* l = GameObject::Create(label)->AddComponent<Listener>();
    l->label = label;
    l->source = &event;
    return l;
  }
  Event<int> event;
};
}  // namespace

TEST_F(EventTest, OrderSnapshotAndSelfRemoval) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  event.Add(a, &Listener::OnValue);
  event.Add(b, &Listener::OnValue);
  event.Add(&FreeHandler);
  a->removeSelf = true;
  event.Raise(1);
  // Handlers run in the order they were added. a's removal of itself must not make the raise skip
  // b.
  EXPECT_EQ(g_order, (std::vector<std::string>{"a1", "b1", "free1"}));
  g_order.clear();
  event.Raise(2);
  EXPECT_EQ(g_order, (std::vector<std::string>{"b2", "free2"}));
}

TEST_F(EventTest, RemovalDuringARaiseDoesNotDisturbIt) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  event.Add(nullptr, [&](int) { event.Remove(b, &Listener::OnValue); });
  event.Add(b, &Listener::OnValue);
  event.Add(a, &Listener::OnValue);
  event.Raise(1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"b1", "a1"}));  // the raise walked its snapshot
  g_order.clear();
  // The removing handler runs again, finds b already gone and does no harm.
  event.Raise(2);
  EXPECT_EQ(g_order, (std::vector<std::string>{"a2"}));
}

TEST_F(EventTest, DestroyedOwnersAreDroppedAndRemovalTakesTheLastEqualEntry) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  event.Add(a, &Listener::OnValue);
  event.Add(b, &Listener::OnValue);
  event.Add(a, &Listener::OnValue);
  // The entries are a, b, a. Taking the last leaves a, b; taking the first would give "b1", "a1"
  // below.
  event.Remove(a, &Listener::OnValue);
  event.Raise(1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"a1", "b1"}));
  Destroy(&b->gameObject());
  // Lets the destruction take effect. After that b's handler is neither called nor counted, though
  // it was never removed by hand.
  Step(1);
  g_order.clear();
  event.Raise(2);
  EXPECT_EQ(g_order, (std::vector<std::string>{"a2"}));
  EXPECT_EQ(event.count(), 1u);
  Event<> none;
  none.Raise();  // nothing
}

TEST_F(EventTest, AGuardedRaiseLogsAThrowingHandlerNamedByItsOwnerAndRunsTheRest) {
  Listener* a = Make("a");
  // A lambda has no name to log, so the error line identifies it by the owner it was added with.
  event.Add(a, [](int) { throw std::runtime_error("first failed"); });
  event.Add(nullptr, [](int v) { g_order.push_back("second" + std::to_string(v)); });
  event.RaiseGuarded("Test event", nullptr, 1);
  EXPECT_EQ(g_order, (std::vector<std::string>{"second1"}));
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string line = log.errors()[0];
  // Only the two ends are compared, which leaves room for a namespace in front of the type name.
  EXPECT_TRUE(line.starts_with("Test event (") && line.ends_with("Listener on 'a'): first failed")) << line;
  EXPECT_THROW(event.Raise(2), std::runtime_error) << "a plain raise lets the exception reach the raiser";
}

TEST_F(EventTest, EveryHandlerOfSceneLoadedRunsWhenAnEarlierOneThrows) {
  int heard = 0;
  SceneManager::sceneLoaded.Add(nullptr, [](Scene&) { throw std::runtime_error("loaded failed"); });
  SceneManager::sceneLoaded.Add(nullptr, [&](Scene&) { ++heard; });
  runtime->RequestSceneLoad("next");
  Step(2);
  // The first handler's exception is logged and the second still hears the one load.
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(log.Contains("loaded failed"));
}
