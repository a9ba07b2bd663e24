#pragma once
// Debug aid: traces where an object is, for unattended runs that check movement from the log.
#include "platform/content/Fields.h"
#include "platform/core/Component.h"

class LogPosition : public Component {
 public:
  /// The object traced; this one when not set.
  Ref<Transform> target;
  /// Trace every this many frames; 0 traces only at start and when the app quits.
  int everyFrames = 0;
  bool isDebug = true;

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

  static void Describe(Fields<LogPosition>& f);

 private:
  void Trace(const char* when);
  int frames_ = 0;
};
