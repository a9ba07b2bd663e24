#pragma once
// The game's long-lived managers: the first of a kind becomes its `instance` and keeps its root object
// across scene changes; a later copy (the next scene's) destroys its own object.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

/// Returns whether `self` is the one kept.
template <class T>
bool KeepFirstInstance(T& self, Ref<T>& instance) {
  if (instance && instance.Get() != &self) {
    Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  // A manager may sit under a group of managers (the long-lived managers' template): the group is kept.
  DontDestroyOnLoad(&self.transform().root().gameObject());
  return true;
}
