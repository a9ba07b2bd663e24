#pragma once
// A part of the engine that the runtime drives at fixed points of every frame (physics, input, drawing,
// animators, preferences, network). Registered once on the runtime, which owns it.

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Frame step 2: before the physics steps (poll input, route pointers to the UI, pump the network).
  virtual void BeforeFrame() {}
  /// Frame step 3, once per physics step after FixedUpdate and the routines waiting for a step.
  virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
  /// Frame step 5: animators.
  virtual void Animate() {}
  /// Frame step 7: UI layout, then drawing.
  virtual void Render() {}
  /// Frame step 8, after the frame's destroys (commit preferences).
  virtual void EndFrame() {}
  /// After a scene load has finished building the new scene, before `sceneLoaded` is raised.
  virtual void SceneBuilt() {}
};
