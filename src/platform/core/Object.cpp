/*
 * Gives each object a slot in a process-wide table plus the slot's current generation, and raises
 * the generation when the object dies. Weak references keep that pair, so Alive can answer from
 * the table without touching the target. Slots are reused through a free list, while ids only
 * grow.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {
struct Slot {
  std::uint32_t generation = 1;
  bool used = false;
};
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that a zeroed reference never matches
  std::vector<std::uint32_t> free;
  std::uint64_t nextId = 1;
};
SlotTable& Table() {
  static SlotTable t;
  return t;
}
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  id_ = t.nextId++;
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[slot_].used = true;
  generation_ = t.slots[slot_].generation;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[slot_];
  s.used = false;
  // A reference taken at generation 1 stops matching from here on, because the slot's next object
  // gets generation 2.
  ++s.generation;
  t.free.push_back(slot_);
}

bool Object::Alive(std::uint32_t slot, std::uint32_t generation) {
  const SlotTable& t = Table();
  return slot < t.slots.size() && t.slots[slot].used && t.slots[slot].generation == generation;
}

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
