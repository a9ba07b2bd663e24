/*
 * Drives the engine. Frame advances the clocks, then runs scene loading, physics steps, starts,
 * updates, routines, delayed calls, animation, late updates, drawing and destroys in a fixed
 * order. Enabling and disabling components maintains the three hook lists that the update passes
 * walk. Destroy requests only mark and queue; the freeing comes late in the frame. Callbacks can
 * change the hierarchy, so the code around them works with weak references, copies or indices and
 * tests state again.
 */
#include "platform/core/Runtime.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/StaticResets.h"
#include "platform/core/Time.h"

namespace {
Runtime* g_current = nullptr;
constexpr int kMaxStepsPerFrame = 10;
constexpr double kTimeSlack = 1e-6;  // absorbs float drift in the sums of frame deltas

enum ListId { kUpdateList = 0, kLateList = 1, kFixedList = 2 };
constexpr unsigned kListHook[3] = {Component::kUpdate, Component::kLateUpdate, Component::kFixedUpdate};
}  // namespace

// Runtimes stack: the new one becomes current and remembers the one before, which the destructor
// puts back, so they must end in reverse order of creation.
Runtime::Runtime() : previous_(g_current) {
  g_current = this;
  activeScene_ = std::make_unique<Scene>("", -1, Scene::Kind::Normal);
  keptScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Kept);
  prototypeScene_ = std::make_unique<Scene>("Templates", -1, Scene::Kind::Prototypes);
  Time::s = Time::State{};
}

Runtime::~Runtime() {
  tearingDown_ = true;
  // OnDestroy callbacks run while this runtime is still current and its subsystems exist; the
  // previous runtime is put back only afterwards.
  SendFinalDestroys();
  DestroyAllSilently();
  subsystems_.clear();
  g_current = previous_;
  StaticResets::RunAll();
}

Runtime& Runtime::Current() {
  if (!g_current) throw std::logic_error("no runtime exists");
  return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

// ---------------------------------------------------------------------------------------------------------
// The frame

void Runtime::Frame(float realDelta) {
  ++frame_;
  const float scale = Time::s.timeScale;
  const double scaled = static_cast<double>(realDelta) * scale;
  time_ += scaled;
  unscaledTime_ += realDelta;
  realtime_ += realDelta;
  Time::s.frameCount = static_cast<int>(frame_);
  Time::s.deltaTime = static_cast<float>(scaled);
  Time::s.unscaledDeltaTime = realDelta;
  Time::s.time = static_cast<float>(time_);
  Time::s.unscaledTime = static_cast<float>(unscaledTime_);
  Time::s.realtime = realtime_;

  // 1. Scene load asked for in an earlier frame.
  if (pendingScene_ && frame_ > pendingSceneFrame_) LoadPendingScene();

  // 2. Input, UI pointers, network.
  for (auto& s : subsystems_) Guarded("BeforeFrame", nullptr, [&] { s->BeforeFrame(); });

  // 3. Physics steps.
  const double fixed = Time::s.fixedDeltaTime;
  fixedAccumulator_ += scaled;
  int steps = 0;
  // With a step of 0.02, a scaled delta of 0.05 on an empty accumulator runs two steps and carries
  // 0.01 over.
  while (fixed > 0 && fixedAccumulator_ + kTimeSlack >= fixed && steps < kMaxStepsPerFrame) {
    fixedAccumulator_ -= fixed;
    ++steps;
    FixedStep();
  }
  // With the same step, a frame of 1 second runs 10 steps and uses 0.2; the 0.8 left is cut to
  // 0.02, so a backlog can't build up over slow frames.
  if (steps == kMaxStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, fixed);
  // The slack lets a 0.02 step run at 0.0199995, which leaves a tiny negative rest.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  // 4. Starts, Update, routines, delayed calls.
  RunPendingStarts();
  RunList(kUpdateList, &Component::Update);
  ResumeRoutines(false);
  delayedCalls_.RunDue(time_);
  RunDelayedDestroys();

  // 5. Animators.
  for (auto& s : subsystems_) Guarded("Animate", nullptr, [&] { s->Animate(); });
  // 6. LateUpdate.
  RunList(kLateList, &Component::LateUpdate);
  // 7. UI layout and drawing.
  for (auto& s : subsystems_) Guarded("Render", nullptr, [&] { s->Render(); });
  // 8. Destroys, then the end of the frame.
  ProcessDestroys();
  for (auto& s : subsystems_) Guarded("EndFrame", nullptr, [&] { s->EndFrame(); });
}

void Runtime::FixedStep() {
  ++physicsSteps_;
  fixedTime_ += Time::s.fixedDeltaTime;
  Time::s.fixedTime = static_cast<float>(fixedTime_);
  Time::s.inFixedStep = true;
  // Starts are drained here too, because RunList skips components that haven't started and the
  // steps come before the frame's own start pass.
  RunPendingStarts();
  RunList(kFixedList, &Component::FixedUpdate);
  ResumeRoutines(true);
  for (auto& s : subsystems_) Guarded("PhysicsStep", nullptr, [&] { s->PhysicsStep(Time::s.fixedDeltaTime); });
  Time::s.inFixedStep = false;
}

void Runtime::RunPendingStarts() {
  // Swapping the queue out lets a Start enable further components: they queue up anew and are
  // handled by the next round of this loop.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      c->startQueued_ = false;
      // A component disabled before its turn is dropped here; as startQueued_ is down, its next
      // Enable queues it again.
      if (c->started_ || !c->live_ || c->IsDestroyPending()) continue;
      // Set before the call so that a disable and enable inside Start doesn't queue a second one.
      // Components without a Start hook need it too, since RunList asks for it.
      c->started_ = true;
      if (c->hooks_ & Component::kStart) Guarded("Start", c, [c] { c->Start(); });
    }
  }
}

void Runtime::RunList(int list, void (Component::*hook)()) {
  static constexpr const char* kNames[3] = {"Update", "LateUpdate", "FixedUpdate"};
  std::vector<Component*>& v = lists_[list];
  // Components enabled during the pass land beyond n and wait for the next. The loop indexes
  // because push_back may move the array.
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    if (!c || !c->started_ || c->IsDestroyPending()) continue;
    RunGuarded(kNames[list], c, [c, hook] { (c->*hook)(); });
  }
  if (listHoles_[list]) CompactList(list);
}

// Closes the holes in order and rewrites the indices: [A, null, B] becomes [A, B], and B's index
// goes from 2 to 1.
void Runtime::CompactList(int list) {
  std::vector<Component*>& v = lists_[list];
  std::size_t out = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i]) continue;
    v[i]->listIndex_[list] = static_cast<int>(out);
    v[out++] = v[i];
  }
  v.resize(out);
  listHoles_[list] = false;
}

// ---------------------------------------------------------------------------------------------------------
// Activation

void Runtime::Enable(Component& c) {
  // The bookkeeping is complete before OnEnable runs, so a callback that disables the component
  // again finds a full state to undo.
  c.live_ = true;
  for (int l = 0; l < 3; ++l) {
    if ((c.hooks_ & kListHook[l]) && c.listIndex_[l] < 0) {
      c.listIndex_[l] = static_cast<int>(lists_[l].size());
      lists_[l].push_back(&c);
    }
  }
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  Guarded("OnEnable", &c, [&c] { c.OnEnable(); });
}

void Runtime::Disable(Component& c) {
  c.live_ = false;
  for (int l = 0; l < 3; ++l) {
    if (c.listIndex_[l] >= 0) {
      // Leaves a hole instead of erasing: RunList may be in the middle of this list, and the other
      // components' indices must hold.
      lists_[l][c.listIndex_[l]] = nullptr;
      c.listIndex_[l] = -1;
      listHoles_[l] = true;
    }
  }
  Guarded("OnDisable", &c, [&c] { c.OnDisable(); });
}

void Runtime::OnAttached(Component& c) {
  GameObject& go = c.gameObject();
  if (!go.activeInHierarchy_) return;
  c.awoken_ = true;
  Guarded("Awake", &c, [&c] { c.Awake(); });
  if (go.activeInHierarchy_ && c.enabled_ && !c.live_ && !c.destroyPending_) Enable(c);
}

void Runtime::OnEnabledChanged(Component& c) {
  if (!c.gameObject().activeInHierarchy_) return;
  if (c.enabled_ && !c.live_) {
    // The object may be marked active while its turn in AwakeAndEnable is still to come, so Awake
    // is brought forward; awoken_ keeps it from running twice.
    if (!c.awoken_) {
      c.awoken_ = true;
      Guarded("Awake", &c, [&c] { c.Awake(); });
    }
    if (c.enabled_ && !c.live_ && c.gameObject().activeInHierarchy_) Enable(c);
  } else if (!c.enabled_ && c.live_) {
    Disable(c);
  }
}

void Runtime::RefreshActive(GameObject& go) {
  // A root has no parent to ask and counts as standing under an active one, unless it has no scene
  // or sits among the prototypes.
  Transform* parent = go.transform_->parent_;
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy_
                                   : (go.rootScene_ && go.rootScene_->kind() != Scene::Kind::Prototypes);
  SetActiveState(go, parentActive);
}

bool Runtime::ActiveUnder(const GameObject& go, bool parentActive) {
  return parentActive && go.activeSelf_ && !go.held_ && !go.dying_ && !go.prototype_;
}

void Runtime::SetActiveState(GameObject& go, bool parentActive) {
  const bool now = ActiveUnder(go, parentActive);
  if (now == go.activeInHierarchy_) return;
  if (!now) {
    Deactivate(go);
    return;
  }
  // The whole subtree that comes on is marked first, so that a parent's Awake or OnEnable already finds
  // its active children; then every object's components are awoken and enabled, in hierarchy order.
  std::vector<Activation> turns;
  MarkActive(go, turns);
  for (const Activation& turn : turns) {
    GameObject* o = turn.object.Get();
    // An earlier callback may have deactivated it (its flag is down then) or asked for its destruction.
    if (!o || !o->activeInHierarchy_ || (o->destroyPending_ && !turn.wasDestroyPending)) continue;
    AwakeAndEnable(*o);
  }
}

void Runtime::MarkActive(GameObject& go, std::vector<Activation>& turns) {
  go.activeInHierarchy_ = true;
  // The pending flag is noted now so that an object already queued for destruction still gets its
  // turn, while one queued by a callback during the pass is skipped.
  turns.push_back({Ref<GameObject>(&go), go.destroyPending_});
  for (Transform* child : go.transform_->children_) {
    GameObject& c = child->gameObject();
    if (!c.activeInHierarchy_ && ActiveUnder(c, true)) MarkActive(c, turns);
  }
}

void Runtime::AwakeAndEnable(GameObject& go) {
  // Index loop: a callback may add components to this object.
  for (std::size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
    Component& c = *go.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      Guarded("Awake", &c, [&c] { c.Awake(); });
    }
    // Awake may have deactivated the object or disabled or enabled the component, so the
    // conditions are read after it.
    if (i < go.components_.size() && go.activeInHierarchy_ && c.enabled_ && !c.live_ && !c.destroyPending_) {
      Enable(c);
    }
  }
}

void Runtime::Deactivate(GameObject& go) {
  // Top down, each object's flag going down just before its own OnDisables, so a parent's OnDisable can
  // still reach the children it set up.
  go.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.live_) Disable(c);
    // Stands outside the live_ test because the scheduler's Start checks the object's activity,
    // not the component's enabled flag: a disabled component may own routines too.
    routines_.StopAll(c);
  }
  const std::vector<Transform*> children = go.transform_->children_;
  for (Transform* child : children) {
    // A callback may have moved a child away or switched this object back on, so both the parent
    // and the flag are read now.
    if (child->parent_ == go.transform_) SetActiveState(child->gameObject(), go.activeInHierarchy_);
  }
}

void Runtime::Batch(const std::function<void()>& build) {
  // Objects made inside are held and therefore inactive, so their Awake waits until the outermost
  // batch ends. An inner batch only lowers the depth.
  ++batchDepth_;
  try {
    build();
  } catch (...) {
    --batchDepth_;
    throw;
  }
  if (--batchDepth_ > 0) return;
  std::vector<Ref<GameObject>> made;
  made.swap(batchRoots_);
  for (auto& ref : made) {
    // Holds are dropped in a pass of their own, before the first refresh, so that a parent coming
    // on finds its new children free to come on with it.
    if (GameObject* go = ref.Get()) go->held_ = false;
  }
  for (auto& ref : made) {
    if (GameObject* go = ref.Get()) RefreshActive(*go);
  }
}

GameObject* Runtime::NewObject(std::string name, std::unique_ptr<Transform> transform, Scene* scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
  GameObject* go = owned.get();
  go->registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (!scene) scene = activeScene_.get();
  go->rootScene_ = scene;
  go->prototype_ = scene->kind() == Scene::Kind::Prototypes;
  scene->roots_.push_back(go->transform_);
  if (batchDepth_ > 0) {
    go->held_ = true;
    batchRoots_.emplace_back(go);
  }
  RefreshActive(*go);
  return go;
}

void Runtime::MoveToScene(GameObject& root, Scene& scene) {
  Transform& t = root.transform();
  if (t.parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '{}' has a parent", root.name);
    return;
  }
  if (root.rootScene_ == &scene) return;
  auto& from = root.rootScene_->roots_;
  std::erase(from, &t);
  scene.roots_.push_back(&t);
  root.rootScene_ = &scene;
}

// ---------------------------------------------------------------------------------------------------------
// Destruction

void Runtime::QueueDestroy(GameObject& go, float delay) {
  if (delay > 0) {
    // Counted on the scaled clock: asked for at 10 with a delay of 2, it falls due at 12, and it
    // gets no closer while the time scale is 0.
    delayedDestroys_.push_back({Ref<Object>(&go), time_ + delay});
    return;
  }
  if (go.destroyPending_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyPending_ = true;
    for (Transform* c : o.transform_->children_) mark(c->gameObject());
  };
  mark(go);
  // Only the top of the marked subtree is queued, since DestroyNow takes the children along.
  destroyQueue_.emplace_back(&go);
}

void Runtime::QueueDestroy(Component& c, float delay) {
  if (dynamic_cast<Transform*>(&c)) {
    Log::Error("Destroying the transform of '{}' is not allowed: destroy the object instead", c.gameObject().name);
    return;
  }
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(&c), time_ + delay});
    return;
  }
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  destroyQueue_.emplace_back(&c);
}

void Runtime::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (!d.target) return true;
    if (d.due > time_ + kTimeSlack) return false;
    due.push_back(d);
    return true;
  });
  for (const DelayedDestroy& d : due) {
    Object* o = d.target.Get();
    if (auto* go = dynamic_cast<GameObject*>(o)) QueueDestroy(*go, 0);
    else if (auto* c = dynamic_cast<Component*>(o)) QueueDestroy(*c, 0);
  }
}

void Runtime::ProcessDestroys() {
  // OnDisable and OnDestroy may queue more destroys; the loop handles those in the same call.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue_);
    for (const Ref<Object>& ref : batch) {
      // Null when an earlier entry already freed it, such as a child queued before its parent was;
      // both casts then give null.
      Object* o = ref.Get();
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(*go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(*c);
    }
  }
  routines_.Sweep();
}

void Runtime::DestroyNow(GameObject& go) {
  Ref<GameObject> alive(&go);
  std::function<void(GameObject&)> markDying = [&](GameObject& o) {
    o.dying_ = true;
    o.destroyPending_ = true;
    for (Transform* c : o.transform_->children_) markDying(c->gameObject());
  };
  // With dying_ up, ActiveUnder is false for the whole subtree, so the refresh below deactivates
  // it and its OnDisable calls come before the first OnDestroy.
  markDying(go);
  RefreshActive(go);  // OnDisable everywhere below
  if (!alive) return;
  SendDestroyCallbacks(go);
  if (!alive) return;
  Free(go);
}

void Runtime::SendDestroyCallbacks(GameObject& go) {
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    routines_.StopAll(c);
    if (c.awoken_) {
      // Cleared first so that OnDestroy is sent once; components that never awoke hear nothing.
      c.awoken_ = false;
      Guarded("OnDestroy", &c, [&c] { c.OnDestroy(); });
    }
  }
  const std::vector<Transform*> children = go.transform_->children_;
  for (Transform* child : children) SendDestroyCallbacks(child->gameObject());
}

void Runtime::Free(GameObject& go) {
  Transform& t = *go.transform_;
  // Copied, since each child takes itself out of its sibling list as it is freed.
  const std::vector<Transform*> children = t.children_;
  for (Transform* child : children) Free(child->gameObject());
  t.SiblingList().erase(std::find(t.SiblingList().begin(), t.SiblingList().end(), &t));
  t.parent_ = nullptr;
  // Components go in reverse order so that the transform is the last to leave.
  while (!go.components_.empty()) go.components_.pop_back();
  const std::size_t index = go.registryIndex_;
  // Swap removal keeps objects_ dense: freeing index 1 of 4 moves the last object from 3 to 1 and
  // updates its registryIndex_.
  if (index + 1 != objects_.size()) {
    std::swap(objects_[index], objects_.back());
    objects_[index]->registryIndex_ = index;
  }
  objects_.pop_back();
}

void Runtime::DestroyNow(Component& c) {
  GameObject& go = c.gameObject();
  Ref<Component> alive(&c);
  if (c.live_) Disable(c);
  if (!alive) return;
  routines_.StopAll(c);
  if (c.awoken_) {
    c.awoken_ = false;
    Guarded("OnDestroy", &c, [&c] { c.OnDestroy(); });
  }
  if (!alive) return;
  auto it = std::find_if(go.components_.begin(), go.components_.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != go.components_.end()) go.components_.erase(it);
}

void Runtime::SendFinalDestroys() {
  // What is still alive when the runtime ends hears OnDestroy, so it can let go of what it subscribed to;
  // nothing runs after that. Prototypes were never awoken and hear nothing.
  std::vector<Ref<GameObject>> roots;
  for (Scene* s : {activeScene_.get(), keptScene_.get()}) {
    for (Transform* r : s->roots_) roots.emplace_back(&r->gameObject());
  }
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* go = root.Get()) SendDestroyCallbacks(*go);
  }
}

void Runtime::DestroyAllSilently() {
  // No further callbacks: the process or the test is ending. Children go with their roots.
  for (Scene* s : {activeScene_.get(), keptScene_.get(), prototypeScene_.get()}) {
    const std::vector<Transform*> roots = s->roots_;
    for (Transform* r : roots) {
      for (std::size_t i = 0; i < r->gameObject().components_.size(); ++i) {
        r->gameObject().components_[i]->live_ = false;
      }
    }
  }
  // Routines, delayed calls and hook lists refer to components, so they are emptied before the
  // objects are freed.
  routines_.Clear();
  delayedCalls_.Clear();
  for (int l = 0; l < 3; ++l) lists_[l].clear();
  for (Scene* s : {activeScene_.get(), keptScene_.get(), prototypeScene_.get()}) {
    while (!s->roots_.empty()) Free(s->roots_.back()->gameObject());
  }
  objects_.clear();
}

void Runtime::NotifyQuit() {
  // Collected first because a handler may change the hierarchy; a component gone by its turn is
  // skipped.
  std::vector<Ref<Component>> live;
  WalkScenes(false, [&](GameObject& go) {
    for (const auto& c : go.components()) {
      if (c->isActiveAndEnabled()) live.emplace_back(c.get());
    }
  });
  for (auto& ref : live) {
    if (Component* c = ref.Get()) Guarded("OnApplicationQuit", c, [c] { c->OnApplicationQuit(); });
  }
}

GameObject* Runtime::Find(std::string_view name) const {
  GameObject* found = nullptr;
  WalkScenes(false, [&](GameObject& go) {
    if (!found && go.name == name) found = &go;
  });
  return found;
}

// ---------------------------------------------------------------------------------------------------------
// Scenes

void Runtime::RequestSceneLoad(std::string name) {
  // A second request replaces the first. One made in frame 7 loads at the start of frame 8, once
  // the frame that asked has run out.
  pendingScene_ = std::move(name);
  pendingSceneFrame_ = frame_;
}

void Runtime::LoadPendingScene() {
  // Taken out before the destroys below, whose callbacks may ask for another scene; that request
  // then stays pending for the next frame.
  const std::string name = *pendingScene_;
  pendingScene_.reset();
  const std::vector<Transform*> oldRoots = activeScene_->roots_;
  for (Transform* root : oldRoots) {
    Ref<Transform> r(root);
    if (r) DestroyNow(root->gameObject());
  }
  auto fresh = std::make_unique<Scene>(name, SceneManager::BuildIndexOf(name), Scene::Kind::Normal);
  // Anything a destroy callback left behind in the old scene moves along rather than dangle.
  for (Transform* t : activeScene_->roots_) {
    t->gameObject().rootScene_ = fresh.get();
    fresh->roots_.push_back(t);
  }
  activeScene_ = std::move(fresh);
  if (sceneBuilder_) {
    try {
      // Objects stay held while the builder works, so the first Awake among them comes only after
      // the builder has returned.
      Batch([&] { sceneBuilder_(name); });
      Log::Info("Scene '{}' loaded", name);
    } catch (const std::exception& e) {
      Log::Error("Scene '{}' could not be loaded: {}", name, e.what());
    }
  } else {
    Log::Error("Scene '{}' could not be loaded: no content is loaded", name);
  }
  for (auto& s : subsystems_) Guarded("SceneBuilt", nullptr, [&] { s->SceneBuilt(); });
  SceneManager::sceneLoaded.RaiseGuarded("sceneLoaded", nullptr, *activeScene_);
}

// ---------------------------------------------------------------------------------------------------------
// Routines and delayed calls

RoutineHandle Runtime::StartRoutine(Component& owner, std::string name, Routine routine) {
  return routines_.Start(owner, std::move(name), std::move(routine));
}

void Runtime::ResumeRoutines(bool physicsPhase) {
  routines_.ResumeDue(physicsPhase, RoutineClock{frame_, physicsSteps_, time_, realtime_});
}

void Runtime::Invoke(Component& owner, std::string name, float delay, std::function<void()> call) {
  // A negative delay counts as 0. The due time is on the scaled clock, so it gets no closer while
  // the time scale is 0.
  delayedCalls_.Add(owner, std::move(name), time_ + std::max(0.0f, delay), std::move(call));
}
