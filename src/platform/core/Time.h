#pragma once
// Frame and physics time, as the game reads it. The runtime writes these values; game code reads them.

class Time {
 public:
  /// Scaled seconds of this frame (the fixed step inside FixedUpdate); 0 while the time scale is 0.
  static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
  static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s.fixedDeltaTime; }
  static void SetFixedDeltaTime(float v) { s.fixedDeltaTime = v; }
  static float timeScale() { return s.timeScale; }
  static void SetTimeScale(float v) { s.timeScale = v < 0 ? 0 : v; }
  /// Scaled seconds since start (the physics clock inside FixedUpdate).
  static float time() { return s.inFixedStep ? s.fixedTime : s.time; }
  static float fixedTime() { return s.fixedTime; }
  static float unscaledTime() { return s.unscaledTime; }
  static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
  static int frameCount() { return s.frameCount; }
  static bool inFixedTimeStep() { return s.inFixedStep; }
  static int targetFrameRate() { return s.targetFrameRate; }
  static void SetTargetFrameRate(int v) { s.targetFrameRate = v; }

  struct State {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1;
    float time = 0, fixedTime = 0, unscaledTime = 0;
    double realtime = 0;
    int frameCount = 0, targetFrameRate = -1;
    bool inFixedStep = false;
  };
  /// Written by the runtime only.
  static State s;
};
