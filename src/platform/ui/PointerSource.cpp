/*
 * Keeps two lists: held_, the pressed pointers with their last position, and queued_, the samples
 * since the last read. The calls fill the queue in order, and ReadPointers hands it over and
 * empties it.
 */
#include "platform/ui/PointerSource.h"

#include <algorithm>

ScriptedPointerSource::Held* ScriptedPointerSource::Find(int id) {
  for (Held& h : held_) {
    if (h.id == id) return &h;
  }
  return nullptr;
}
const ScriptedPointerSource::Held* ScriptedPointerSource::Find(int id) const {
  return const_cast<ScriptedPointerSource*>(this)->Find(id);
}

bool ScriptedPointerSource::IsHeld(int id) const { return Find(id) != nullptr; }

void ScriptedPointerSource::Press(int id, Vector2 position) {
  // Ends the old press where it was, so an id is in held_ at most once.
  if (Find(id)) Release(id);
  held_.push_back({id, position});
  queued_.push_back({id, position, PointerPhase::Began});
}

void ScriptedPointerSource::Move(int id, Vector2 position) {
  Held* h = Find(id);
  if (!h) return;
  h->position = position;
  queued_.push_back({id, position, PointerPhase::Moved});
}

void ScriptedPointerSource::Release(int id, Vector2 position) {
  Held* h = Find(id);
  if (!h) return;
  // Held at (0, 0) and released at (5, 0), a pointer reports Moved and then Ended, both at (5, 0).
  if (!(h->position == position)) queued_.push_back({id, position, PointerPhase::Moved});
  queued_.push_back({id, position, PointerPhase::Ended});
  std::erase_if(held_, [id](const Held& x) { return x.id == id; });
}

void ScriptedPointerSource::Release(int id) {
  if (const Held* h = Find(id)) Release(id, h->position);
}

void ScriptedPointerSource::Cancel(int id) {
  Held* h = Find(id);
  if (!h) return;
  // h points into held_, so its position is read before the erase.
  queued_.push_back({id, h->position, PointerPhase::Canceled});
  std::erase_if(held_, [id](const Held& x) { return x.id == id; });
}

void ScriptedPointerSource::Hover(int id, Vector2 position) {
  // A held pointer cannot hover, so the call is ignored.
  if (Find(id)) return;
  queued_.push_back({id, position, PointerPhase::Hover});
}

void ScriptedPointerSource::ReadPointers(std::vector<PointerSample>& out) {
  // Held pointers with nothing queued this frame are reported as stationary.
  for (const Held& h : held_) {
    const bool queued = std::any_of(queued_.begin(), queued_.end(), [&](const PointerSample& s) { return s.id == h.id; });
    if (!queued) out.push_back({h.id, h.position, PointerPhase::Stationary});
  }
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}
