// The physics world's pairs and notices: which colliders touch after a step, and the enter, stay and
// exit notices sent to their objects.
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using namespace physics_detail;

namespace {
// Works out which colliders touch after a step and turns the change since the last step into
// notices. FindTriggerPairs reads the query world and FindCollisionPairs the dynamics world; both
// return lists sorted by key with one entry per pair, which the binary searches in Dispatch depend
// on. Dispatch compares them with the remembered triggerPairs_ and collisionPairs_, stores the new
// lists and then delivers through Send. Colliders are held by Ref across handlers, because a
// handler may destroy them.
constexpr float kTouchDistance = 0.01f;  // solid contacts closer than this count as touching
constexpr int kRebalanceAfter = 32;

// The values index kNames in Send, so the two orders must match. Triggers that go on touching get
// stay notices; a lasting collision gets none.
enum NoticeKind { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter, kCollisionExit };
}  // namespace

bool PhysicsWorld::ShapesMeet(const void* colliderA, const void* colliderB) {
  const auto* a = static_cast<const Collider*>(colliderA);
  const auto* b = static_cast<const Collider*>(colliderB);
  if (!a || !b) return true;
  return PhysicsSettings::LayersCollide(a->layer_, b->layer_);
}

bool PhysicsWorld::WantsTriggerPair(const Collider& a, const Collider& b) {
  if (!a.placedTrigger_ && !b.placedTrigger_) return false;
  // Two colliders without a body make no pair, even if one is a trigger. Past this line equal
  // body_ pointers mean one shared body, whose parts do not trigger each other.
  if (!a.body_ && !b.body_) return false;
  if (a.body_ == b.body_) return false;
  return PhysicsSettings::LayersCollide(a.layer_, b.layer_);
}

// Forgets the collider's pairs without a notice: Dispatch then has nothing to send an exit for,
// and a pair found touching again counts as an enter.
void PhysicsWorld::DropPairs(const Collider& c) {
  const std::uint64_t id = c.GetInstanceID();
  for (PairList* list : {&triggerPairs_, &collisionPairs_}) {
    std::erase_if(*list, [id](const Pair& p) { return p.key.first == id || p.key.second == id; });
  }
}

namespace {
// Smaller id first, so colliders 7 and 3 share the key (3, 7) whichever way round they come.
std::pair<std::uint64_t, std::uint64_t> KeyOf(const Collider& a, const Collider& b) {
  const std::uint64_t ia = a.GetInstanceID(), ib = b.GetInstanceID();
  return ia < ib ? std::make_pair(ia, ib) : std::make_pair(ib, ia);
}

template <class List>
bool Contains(const List& sorted, const std::pair<std::uint64_t, std::uint64_t>& key) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), key, [](const auto& p, const auto& k) { return p.key < k; });
  return it != sorted.end() && it->key == key;
}

template <class List>
void SortUnique(List& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  list.erase(std::unique(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
             list.end());
}
}  // namespace

PhysicsWorld::PairList PhysicsWorld::FindTriggerPairs() {
  PairList now;
  backend_->query.performDiscreteCollisionDetection();
  // Static colliders settle into the query broadphase's fixed tree one by one, which leaves it lopsided
  // for rays: rebuild it once a batch of them has settled (a few steps after the last came in).
  if (staticInsertions_ >= kRebalanceAfter && ++stepsSinceInsertion_ >= 3) {
    // The next rebuild needs 32 further insertions. Below that the condition stops early and
    // stepsSinceInsertion_ does not advance.
    staticInsertions_ = 0;
    backend_->queryBroadphase.optimize();
  }
  btDispatcher& d = backend_->queryDispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    bool touching = false;
    // Bullet keeps manifolds for shapes that are merely close, so a pair counts only with a point
    // at distance zero or less.
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= 0;
    if (!touching) continue;
    auto* c0 = static_cast<Collider*>(m->getBody0()->getUserPointer());
    auto* c1 = static_cast<Collider*>(m->getBody1()->getUserPointer());
    // Bullet filtered this pair when the boxes first met; trigger flags, bodies or layers may have
    // changed since.
    if (!WantsTriggerPair(*c0, *c1)) continue;
    if (c0->GetInstanceID() > c1->GetInstanceID()) std::swap(c0, c1);
    now.push_back({KeyOf(*c0, *c1), Ref<Collider>(c0), Ref<Collider>(c1)});
  }
  SortUnique(now);
  return now;
}

// Fills `contacts` with the touching points, sorted by key, and derives the pair list from them.
// Contacts hold plain pointers and serve this step; pairs hold Refs because they are kept for
// comparison with the next.
PhysicsWorld::PairList PhysicsWorld::FindCollisionPairs(std::vector<Contact>& contacts) {
  auto colliderOf = [](const btCollisionObject* o, int index) -> Collider* {
    if (o->getUserIndex() == kStaticObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    // For a compound the index is the child's number, so solids_ must be in the order of the
    // compound's children.
    if (index >= 0 && index < static_cast<int>(b->solids_.size())) return b->solids_[static_cast<std::size_t>(index)];
    // A single shape may come without a usable index, which is no matter with one solid; with
    // several the collider is unknown and the point is dropped.
    return b->solids_.size() == 1 ? b->solids_[0] : nullptr;
  };
  contacts.clear();
  btDispatcher& d = backend_->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
      Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool swapped = c0->GetInstanceID() > c1->GetInstanceID();
      Collider* a = swapped ? c1 : c0;
      Collider* b = swapped ? c0 : c1;
      // Bullet's normal points from body 1 toward body 0.
      const Vector3 toBody0 = FromBt(pt.m_normalWorldOnB);
      const Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      // The stored normal points toward a. With id 9 on body 0 and id 4 on body 1, a is body 1, so
      // the normal is negated.
      contacts.push_back({KeyOf(*a, *b), a, b, {point, swapped ? -toBody0 : toBody0, static_cast<float>(pt.getDistance()), a, b}});
    }
  }
  std::stable_sort(contacts.begin(), contacts.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
  PairList now;
  for (const Contact& c : contacts) {
    if (now.empty() || now.back().key != c.key) now.push_back({c.key, Ref<Collider>(c.a), Ref<Collider>(c.b)});
  }
  return now;
}

// The collision as `self` sees it: the fields name the other side, and the velocity is other minus
// self, so self moving at (2, 0, 0) into something still reads (-2, 0, 0). Contacts are left for
// Dispatch to add.
Collision PhysicsWorld::Describe(Collider& self, Collider& other) const {
  auto velocityOf = [](const Collider& c) {
    return c.body_ && c.body_->body_ ? FromBt(c.body_->body_->getLinearVelocity()) : Vector3::zero();
  };
  Collision out;
  out.collider = &other;
  out.rigidbody = other.body_;
  out.transform = other.body_ ? &other.body_->transform() : &other.transform();
  out.gameObject = &out.transform->gameObject();
  out.relativeVelocity = velocityOf(other) - velocityOf(self);
  return out;
}

void PhysicsWorld::Dispatch(PairList& triggers, PairList& collisions, const std::vector<Contact>& contacts) {
  // Notices are worked out first and carry their own copies: handlers may switch colliders off or on,
  // move bodies and destroy objects while the list is delivered.
  struct Notice {
    int kind;
    Ref<Collider> a, b;
    Collision ca, cb;
  };
  std::vector<Notice> notices;
  for (const Pair& p : triggerPairs_) {
    if (!Contains(triggers, p.key)) notices.push_back({kTriggerExit, p.a, p.b, {}, {}});
  }
  for (const Pair& p : triggers) {
    notices.push_back({Contains(triggerPairs_, p.key) ? kTriggerStay : kTriggerEnter, p.a, p.b, {}, {}});
  }
  for (const Pair& p : collisionPairs_) {
    // Describe needs both colliders alive at this point, so a pair that lost one ends without an
    // exit notice.
    if (Contains(collisions, p.key) || !p.a || !p.b) continue;
    notices.push_back({kCollisionExit, p.a, p.b, Describe(*p.a, *p.b), Describe(*p.b, *p.a)});
  }
  for (const Pair& p : collisions) {
    if (Contains(collisionPairs_, p.key)) continue;
    Notice n{kCollisionEnter, p.a, p.b, Describe(*p.a, *p.b), Describe(*p.b, *p.a)};
    // Contacts are sorted by key, so the pair's points form one run starting here.
    auto it = std::lower_bound(contacts.begin(), contacts.end(), p.key,
                               [](const Contact& c, const PairKey& k) { return c.key < k; });
    for (; it != contacts.end() && it->key == p.key; ++it) {
      n.ca.contacts.push_back(it->point);
      ContactPoint mirrored = it->point;
      mirrored.normal = -mirrored.normal;
      std::swap(mirrored.thisCollider, mirrored.otherCollider);
      n.cb.contacts.push_back(mirrored);
    }
    notices.push_back(std::move(n));
  }
  // Must come before the early return: a collision pair with a destroyed collider leaves without a
  // notice, yet has to drop off the list.
  triggerPairs_.swap(triggers);
  collisionPairs_.swap(collisions);
  if (notices.empty()) return;
  dispatching_ = true;
  for (Notice& n : notices) {
    Collider* a = n.a.Get();
    Collider* b = n.b.Get();
    // An earlier handler may have destroyed a collider or taken it out of this world; the notice
    // is then dropped.
    if (!a || !b || a->world_ != this || b->world_ != this) continue;
    Send(*a, *b, n.kind, &n.ca);
    a = n.a.Get();
    b = n.b.Get();
    if (!a || !b || a->world_ != this || b->world_ != this) continue;
    Send(*b, *a, n.kind, &n.cb);
  }
  dispatching_ = false;
}

namespace {
/// The components a notice goes to, taken before any handler runs. Every step sends a stay notice per
/// touching pair, so the lists are kept and reused, one per nesting depth (a handler's own notices).
class TargetLists {
 public:
  // Holds one list for as long as a Send runs. Depth goes up in Take and down in the destructor,
  // so leases must end in reverse order, as locals do.
  class Lease {
   public:
    explicit Lease(TargetLists& owner) : owner_(owner), list_(owner.Take()) {}
    ~Lease() { --owner_.depth_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<Ref<Component>>& list() { return list_; }

   private:
    TargetLists& owner_;
    std::vector<Ref<Component>>& list_;
  };

 private:
  std::vector<Ref<Component>>& Take() {
    if (depth_ == lists_.size()) lists_.emplace_back();  // a deque keeps the lists held further up in place
    std::vector<Ref<Component>>& list = lists_[depth_++];
    list.clear();
    return list;
  }
  std::deque<std::vector<Ref<Component>>> lists_;
  std::size_t depth_ = 0;
};
TargetLists sendTargets;
}  // namespace

void PhysicsWorld::Send(Collider& self, Collider& other, int kind, Collision* collision) {
  GameObject& own = self.gameObject();
  GameObject* bodyObject = self.body_ ? &self.body_->gameObject() : nullptr;
  TargetLists::Lease lease(sendTargets);
  std::vector<Ref<Component>>& targets = lease.list();
  for (const auto& c : own.components()) targets.emplace_back(c.get());
  if (bodyObject && bodyObject != &own) {
    for (const auto& c : bodyObject->components()) targets.emplace_back(c.get());
  }
  Ref<Collider> otherRef(&other);
  static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit", "OnCollisionEnter",
                                           "OnCollisionExit"};
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    Collider* o = otherRef.Get();
    if (!o) return;
    // The list was taken before the handlers ran, so one of them may have switched off or
    // destroyed a later target.
    if (!c || !c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
    Runtime::Guarded(kNames[kind], c, [&] {
      switch (kind) {
        case kTriggerEnter: c->OnTriggerEnter(*o); break;
        case kTriggerStay: c->OnTriggerStay(*o); break;
        case kTriggerExit: c->OnTriggerExit(*o); break;
        case kCollisionEnter: {
          // A fresh copy per target, so changes made by one handler do not reach the next.
          Collision copy = *collision;
          c->OnCollisionEnter(copy);
          break;
        }
        case kCollisionExit: {
          Collision copy = *collision;
          c->OnCollisionExit(copy);
          break;
        }
        default: break;
      }
    });
  }
}
