#pragma once
// The transit tube of the start and exit rooms: "in" swallows the hero (with its sound), "out" lets it
// out. The ends of the two clips call doneIn and doneOut, which tell the tube's listeners.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class Animator;

class Sucker : public Component {
 public:
  Ref<Animator> anim;
  std::shared_ptr<const AudioClip> sfxWork;

  Event<> goneInEvent;
  Event<> goneOutEvent;

  void makeIn();
  void makeOut();
  /// The end of "in".
  void doneIn();
  /// The end of "out".
  void doneOut();

  static void Describe(Fields<Sucker>& f);
};
