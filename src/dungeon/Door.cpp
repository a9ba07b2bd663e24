/*
 * Runs a door from setup to passage: init binds it to a room and picks the model, and open and
 * close set the state, animation, indicator and sound. isClosed changes at once, while the entry
 * collider follows later, when DoorAnimationReceiver passes on the animation's notices. A contact
 * starts a passage only through an open door with a tunnel.
 */
#include "dungeon/Door.h"

#include "core/hero/Control.h"
#include "dungeon/PlayerContact.h"
#include "dungeon/Room.h"
#include "dungeon/RoomObj.h"
#include "dungeon/Tunnel.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "services/SFXManager.h"

REGISTER_COMPONENT(Door, "Door");
REGISTER_COMPONENT(GateIndicator, "GateIndicator");
REGISTER_COMPONENT(DoorAnimationReceiver, "DoorAnimationReceiver");

void Door::Awake() {
  if (!gateIndicator) gateIndicator = GetComponentInChildren<GateIndicator>(true);
}

// The contact subscription lasts only while the door is enabled; OnDisable removes the same
// handler.
void Door::OnEnable() {
  if (plContacter) plContacter->playerContactedEvent.Add(this, &Door::onContactPlayer);
}

void Door::OnDisable() {
  if (plContacter) plContacter->playerContactedEvent.Remove(this, &Door::onContactPlayer);
}

void Door::init(RoomObj* roomObj, WallFace faceDir, LevelSetting setting) {
  roomObjComponent = roomObj;
  OwnerRoom = roomObj ? roomObj->OwnerRoom() : nullptr;
  // A face of none falls back to forward, so there is a direction to turn the door to.
  Normal = WallFaceDirection(faceDir == WallFace::none ? WallFace::forward : faceDir);
  transform().SetRotation(Quaternion::LookRotation(Normal));
  Animator* model = nullptr;
  for (auto [kind, animator] : {std::pair{LevelSetting::laboratory, labDoor.Get()}, {LevelSetting::library, libraryDoor.Get()},
                                {LevelSetting::sewerage, sewerageDoor.Get()}, {LevelSetting::cyber, cyberDoor.Get()}}) {
    if (!animator) continue;
    // Only the model of the given setting stays active. If that one is absent, activeDoor is null
    // and the door still opens and closes without an animation.
    animator->gameObject().SetActive(kind == setting);
    if (kind == setting) model = animator;
  }
  activeDoor = model;
  // A door starts open, and joins its room after its direction, model and state are set.
  open();
  if (Room* room = OwnerRoom.Get()) room->AddDoor(this);
}

void Door::open() {
  isClosed = false;
  if (activeDoor) {
    // A trigger not yet consumed stays set, so the opposite one is cleared first; otherwise a
    // quick close and open could play the stale animation afterwards.
    activeDoor->ResetTrigger("close");
    activeDoor->SetTrigger("open");
  }
  if (gateIndicator) gateIndicator->OpenDoor();
  SFXManager::PlaySFX(openSFX);
}

void Door::close() {
  isClosed = true;
  if (activeDoor) {
    activeDoor->ResetTrigger("open");
    activeDoor->SetTrigger("close");
  }
  if (gateIndicator) gateIndicator->CloseDoor();
  SFXManager::PlaySFX(closeSFX);
}

// The collider is switched off only once opening has ended, and startedClosing switches it back on
// when closing begins.
void Door::finishedOpening() {
  if (entryCol) entryCol->SetEnabled(false);
}

void Door::startedClosing() {
  if (entryCol) entryCol->SetEnabled(true);
}

void Door::onContactPlayer(Control* hero) {
  // A hero already in a tunnel is ignored, so a contact during a passage does not start another.
  if (!hero || hero->IsTunneled() || isClosed || !tunnel) return;
  hero->MakeMeTunnel(*tunnel, *this);
}

void Door::setTunnel(Tunnel* t) { tunnel = t; }

Door* Door::getOtherDoor() { return tunnel ? tunnel->getOtherDoor(*this) : nullptr; }

void Door::Describe(Fields<Door>& f) {
  f("clearArea", &Door::clearArea);
  f("OwnerRoom", &Door::OwnerRoom);
  f("Normal", &Door::Normal);
  f("plContacter", &Door::plContacter);
  f("entryCol", &Door::entryCol);
  f("labDoor", &Door::labDoor);
  f("libraryDoor", &Door::libraryDoor);
  f("sewerageDoor", &Door::sewerageDoor);
  f("cyberDoor", &Door::cyberDoor);
  f("openSFX", &Door::openSFX);
  f("closeSFX", &Door::closeSFX);
  f("gateIndicator", &Door::gateIndicator);
}

// An assigned material is kept, and otherwise the renderer's is used; with neither, changing the
// indicator does nothing.
void GateIndicator::Awake() {
  if (gateIndicatorMaterial) return;
  if (auto* look = GetComponent<Renderer>()) gateIndicatorMaterial = look->material();
}

void GateIndicator::SetIndicatorDoorOpened(bool isOpened) {
  if (gateIndicatorMaterial) {
    // The horizontal texture offset selects which part of the texture shows, the green or the red.
    gateIndicatorMaterial->mainTextureOffset = {isOpened ? GREEN_INDICATOR_OFFSET_X : RED_INDICATOR_OFFSET_X, 0};
  }
}

void DoorAnimationReceiver::finishedOpening() {
  if (myDoor) myDoor->finishedOpening();
}

void DoorAnimationReceiver::startedClosing() {
  if (myDoor) myDoor->startedClosing();
}

void DoorAnimationReceiver::Describe(Fields<DoorAnimationReceiver>& f) {
  f("myDoor", &DoorAnimationReceiver::myDoor);
  // Bound by name, so renaming a handler means keeping these strings in line with whatever calls
  // them.
  f.Bind("finishedOpening", &DoorAnimationReceiver::finishedOpening);
  f.Bind("startedClosing", &DoorAnimationReceiver::startedClosing);
}
