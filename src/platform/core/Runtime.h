#pragma once
// The runtime: owns every object, scene and engine subsystem, and runs the frame in its fixed order:
//   1. a due scene load   2. BeforeFrame (input, UI pointers, network)
//   3. physics steps: pending Starts, FixedUpdate, routines waiting for a step, simulation and notices
//   4. pending Starts, Update, routines, delayed calls   5. animators   6. LateUpdate
//   7. UI layout and drawing   8. destroys, then EndFrame (preferences)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Subsystem.h"

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime of this process (the newest one alive).
  static Runtime& Current();
  static bool Exists();

  /// Runs one frame in which `realDelta` seconds of real time have passed.
  void Frame(float realDelta);
  /// Asks the app to stop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Sends OnApplicationQuit to every live component.
  void NotifyQuit();

  // ---- subsystems ----
  template <class S, class... A> S& AddSubsystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    subsystems_.push_back(std::move(s));
    return ref;
  }
  /// Takes a subsystem made elsewhere (a test's fake, say).
  template <class S> S& Adopt(std::unique_ptr<S> s) {
    S& ref = *s;
    subsystems_.push_back(std::move(s));
    return ref;
  }
  template <class S> S* FindSubsystem() const {
    for (const auto& s : subsystems_) {
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    }
    return nullptr;
  }

  // ---- scenes ----
  /// Builds a scene's objects by name (installed by the content loader). Objects made inside it are held
  /// inactive and enabled together when it returns.
  using SceneBuilder = std::function<void(const std::string& name)>;
  void SetSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
  void RequestSceneLoad(std::string name);
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  Scene& activeScene() { return *activeScene_; }
  Scene& keptScene() { return *keptScene_; }
  Scene& prototypeScene() { return *prototypeScene_; }

  /// Everything created inside `build` stays inactive until it returns; then what is active is awoken
  /// and enabled in hierarchy order. Nests.
  void Batch(const std::function<void()>& build);
  bool batching() const { return batchDepth_ > 0; }

  // ---- queries ----
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  /// The first root-to-leaf object with this name, active only.
  GameObject* Find(std::string_view name) const;
  std::size_t objectCount() const { return objects_.size(); }

  // ---- called by objects and components ----
  GameObject* NewObject(std::string name, std::unique_ptr<Transform> transform, Scene* scene);
  void OnAttached(Component& c);
  void RefreshActive(GameObject& go);
  void OnEnabledChanged(Component& c);
  void QueueDestroy(GameObject& go, float delay);
  void QueueDestroy(Component& c, float delay);
  void MoveToScene(GameObject& root, Scene& scene);

  RoutineHandle StartRoutine(Component& owner, std::string name, Routine routine);
  void StopRoutine(RoutineHandle h) { routines_.Stop(h); }
  void StopRoutines(Component& owner, std::string_view name) { routines_.StopNamed(owner, name); }
  void StopAllRoutines(Component& owner) { routines_.StopAll(owner); }
  RoutineRecord* RunningRoutine() const { return routines_.running(); }
  long long frameStamp() const { return frame_; }
  long long stepStamp() const { return physicsSteps_; }
  double scaledClock() const { return time_; }
  double realClock() const { return realtime_; }

  void Invoke(Component& owner, std::string name, float delay, std::function<void()> call);
  void CancelInvoke(Component& owner, std::string_view name, bool all) { delayedCalls_.Cancel(owner, name, all); }
  bool IsInvoking(const Component& owner, std::string_view name) const {
    return delayedCalls_.IsPending(owner, name);
  }

  /// Runs a callback the way the platform runs every callback: an exception is logged and swallowed.
  template <class F> static void Guarded(const char* what, const Object* where, F&& f) {
    RunGuarded(what, where, std::forward<F>(f));
  }

 private:
  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };

  void LoadPendingScene();
  void FixedStep();
  void RunPendingStarts();
  void RunList(int list, void (Component::*hook)());
  void ResumeRoutines(bool physicsPhase);
  void RunDelayedDestroys();
  void ProcessDestroys();
  void Enable(Component& c);
  void Disable(Component& c);
  struct Activation {
    Ref<GameObject> object;
    bool wasDestroyPending;  // destruction asked for before the activation began
  };
  static bool ActiveUnder(const GameObject& go, bool parentActive);
  void SetActiveState(GameObject& go, bool parentActive);
  void MarkActive(GameObject& go, std::vector<Activation>& turns);
  void AwakeAndEnable(GameObject& go);
  void Deactivate(GameObject& go);
  void DestroyNow(GameObject& go);
  void DestroyNow(Component& c);
  void SendDestroyCallbacks(GameObject& go);
  void Free(GameObject& go);
  void CompactList(int list);
  void SendFinalDestroys();
  void DestroyAllSilently();
  template <class F> void WalkScenes(bool includeInactive, F&& visit) const;

  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unique_ptr<Scene> activeScene_, keptScene_, prototypeScene_;

  std::vector<Component*> lists_[3];
  bool listHoles_[3] = {false, false, false};
  std::vector<Ref<Component>> pendingStarts_;

  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::optional<std::string> pendingScene_;
  long long pendingSceneFrame_ = 0;
  SceneBuilder sceneBuilder_;
  int batchDepth_ = 0;
  std::vector<Ref<GameObject>> batchRoots_;

  long long frame_ = 0;
  long long physicsSteps_ = 0;
  double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0, realtime_ = 0;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
  Runtime* previous_ = nullptr;

  friend class GameObject;
};

// ---- templates ----

template <class F>
void Runtime::WalkScenes(bool includeInactive, F&& visit) const {
  std::function<void(Transform*)> walk = [&](Transform* t) {
    GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) return;
    visit(go);
    for (Transform* c : t->children()) walk(c);
  };
  for (Scene* s : {activeScene_.get(), keptScene_.get()}) {
    for (Transform* root : s->roots()) walk(root);
  }
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  WalkScenes(includeInactive, [&](GameObject& go) {
    if (found) return;
    for (const auto& c : go.components()) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->enabled()) && !c->IsDestroyPending()) {
        found = t;
        return;
      }
    }
  });
  return found;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  WalkScenes(includeInactive, [&](GameObject& go) {
    for (const auto& c : go.components()) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->enabled()) && !c->IsDestroyPending()) {
        out.push_back(t);
      }
    }
  });
  return out;
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}
