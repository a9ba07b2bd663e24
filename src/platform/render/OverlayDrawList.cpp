#include "platform/render/OverlayDrawList.h"

#include <algorithm>
#include <utility>

namespace {
struct Entry {
  const OverlayDrawList* list;
  int order;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> e;
  return e;
}
std::vector<const OverlayDrawList*>& Sorted() {
  static std::vector<const OverlayDrawList*> s;
  return s;
}
void Rebuild() {
  auto& e = Entries();
  std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  auto& s = Sorted();
  s.clear();
  for (const Entry& x : e) s.push_back(x.list);
}
}  // namespace

void OverlayLayers::Register(const OverlayDrawList* list, int order) {
  Unregister(list);
  Entries().push_back({list, order});
  Rebuild();
}

void OverlayLayers::Unregister(const OverlayDrawList* list) {
  std::erase_if(Entries(), [list](const Entry& e) { return e.list == list; });
  Rebuild();
}

const std::vector<const OverlayDrawList*>& OverlayLayers::Lists() { return Sorted(); }
