/*
 * Writes a log line with the object's position, the scene and the frame number at start, at quit
 * and, if asked, at a fixed interval of frames between them.
 */
#include "core/hero/LogPosition.h"

#include <fmt/format.h>

#include "core/flow/Logger.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

REGISTER_COMPONENT(LogPosition, "LogPosition");

void LogPosition::Start() { Trace("start"); }

void LogPosition::Update() {
  // The zero test comes first and keeps the remainder from dividing by 0. With 3, the trace comes
  // on the third Update, the sixth and so on.
  if (everyFrames > 0 && ++frames_ % everyFrames == 0) Trace("frame");
}

void LogPosition::OnApplicationQuit() { Trace("quit"); }

void LogPosition::Trace(const char* when) {
  const Transform& t = target ? *target : transform();
  const Vector3 p = t.position();
  Logger::Log(isDebug, fmt::format("Position of {} in {} at {} {}: {:.4f} {:.4f} {:.4f}", t.gameObject().name,
                                   SceneManager::activeSceneName(), when, Time::frameCount(), p.x, p.y, p.z));
}

void LogPosition::Describe(Fields<LogPosition>& f) {
  f("target", &LogPosition::target);
  f("everyFrames", &LogPosition::everyFrames);
  f("isDebug", &LogPosition::isDebug);
}
