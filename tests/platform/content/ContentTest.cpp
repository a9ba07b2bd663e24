/*
 * Writes small JSON files into a content folder, loads them through ContentLoader and checks the
 * objects, references, hook order and error texts that come out. The test components register
 * under the type names the JSON uses and list their readable fields in Describe. Their hooks
 * append to one shared trace, which is how the order of Awake, OnEnable, Start and scene events is
 * compared. Files are written before the loader is started or restarted. The ShippedContent tests
 * use the game's own content folder instead, once as it is and once as a damaged copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/content/Assets.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/SingleInstance.h"
#include "platform/physics/LayerMask.h"
#include "support/ContentFolder.h"

namespace fs = std::filesystem;

namespace {
// Filled by Holder's hooks and by a sceneLoaded handler. It outlives a single test, so the fixture
// clears it.
std::vector<std::string> g_trace;

enum class Mood { Calm, Angry };
}  // namespace
// These are the spellings content may use for the enum; another word, such as "Sad", is a load
// error.
ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Angry, "Angry"});

namespace {
// Not a component: it is read as a nested object inside Holder, so a fault in it carries the
// longer path Holder.stats.lives.
struct Stats {
  int lives = 5;
  std::vector<float> speeds;
  static void Describe(Fields<Stats>& f) {
    f("lives", &Stats::lives);
    f("speeds", &Stats::speeds);
  }
};

// Has fields of many kinds, to send each through loading and copying: references to a component,
// an object and its own type, a nested struct, an enum, text, a vector and a colour.
class Holder : public Component {
 public:
  Ref<Transform> muzzle;
  Ref<GameObject> spawn;
  Ref<Holder> other;
  Stats stats;
  Mood mood = Mood::Calm;
  std::string label;
  Vector3 offset;
  Color tint;
  int Lives() const { return stats.lives; }
  // The hooks read the label as they run, so the trace also shows whether the fields were filled
  // in before Awake.
  void Awake() override { g_trace.push_back("Awake " + label); }
  void OnEnable() override { g_trace.push_back("OnEnable " + label); }
  void Start() override { g_trace.push_back("Start " + label); }
  // The strings are the keys accepted in JSON. A key that is not listed, such as "lifes", fails as
  // an unknown field.
  static void Describe(Fields<Holder>& f) {
    f("muzzle", &Holder::muzzle);
    f("spawn", &Holder::spawn);
    f("other", &Holder::other);
    f("stats", &Holder::stats);
    f("mood", &Holder::mood);
    f("label", &Holder::label);
    f("offset", &Holder::offset);
    f("tint", &Holder::tint);
  }
};

class Special : public Holder {
 public:
  float extra = 0;
  static void Describe(Fields<Special>& f) {
    // Brings in Holder's keys. Without it "label" would not be a known field of a Special.
    f.Inherit<Holder>();
    f("extra", &Special::extra);
  }
};

/// Keeps itself across scene changes; a later copy destroys itself.
class Keeper : public Component {
 public:
  // One slot shared by all Keepers in the process. The first claim holds it and lives on through
  // scene changes.
  static inline SingleInstance<Keeper, InstancePolicy::KeepFirstAndPersist> instance;
  int id = 0;
  void Awake() override { instance.Claim(*this); }
  static void Describe(Fields<Keeper>& f) { f("id", &Keeper::id); }
};
}  // namespace

// The name is what "type" and the "set" overrides refer to, and what error paths print.
REGISTER_COMPONENT(Holder, "Holder");
REGISTER_COMPONENT(Special, "Special");
REGISTER_COMPONENT(Keeper, "Keeper");

namespace {
class ContentTest : public ContentFolderTest {
 protected:
  ContentTest() {
    g_trace.clear();
  }
};
}  // namespace

TEST_F(ContentTest, TemplateCopyRemapsInternalReferences) {
  // Object paths start at the template's own root name, as in "Gun/Barrel/Muzzle", while "@bullet"
  // points to another template. "other" names an object, and the field takes the Holder on it.
  Write("templates/gun.json", R"({
    "name": "Gun", "tag": "Weapon", "position": [1, 2, 3],
    "components": [{"type": "Holder", "label": "gun", "muzzle": "Gun/Barrel/Muzzle", "spawn": "@bullet",
                    "other": "Gun/Barrel", "stats": {"lives": 8, "speeds": [1, 2.5]}, "mood": "Angry",
                    "offset": [0, 1, 0], "tint": "#ff000080"}],
    "children": [{"name": "Barrel", "components": [{"type": "Holder", "label": "barrel"}],
                  "children": [{"name": "Muzzle", "position": [0, 0, 2]}]}]
  })");
  Write("templates/bullet.json", R"({"name": "Bullet"})");
  ContentLoader& c = Load();
  // The prototype is filled in but stays inactive, which is why its data can be read while no hook
  // has run.
  GameObject* proto = c.Template("gun");
  auto* protoHolder = proto->GetComponent<Holder>();
  EXPECT_EQ(protoHolder->Lives(), 8);  // callable, yet no hook ran
  EXPECT_TRUE(g_trace.empty());
  EXPECT_FALSE(proto->activeInHierarchy());

  GameObject* copy = Instantiate(*proto);
  // The copy wakes from parent to child, and an object gets both Awake and OnEnable before the
  // next one starts.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake gun", "OnEnable gun", "Awake barrel", "OnEnable barrel"}));
  auto* h = copy->GetComponent<Holder>();
  // References inside the copied tree must lead to the copy's own objects. If they kept the
  // prototype's, all copies would share one muzzle.
  EXPECT_EQ(h->muzzle.Get(), copy->transform().Find("Barrel/Muzzle"));
  EXPECT_EQ(h->other.Get(), copy->transform().Find("Barrel")->gameObject().GetComponent<Holder>());
  EXPECT_EQ(h->spawn.Get(), c.Template("bullet"));  // outside the copied tree: kept
  EXPECT_EQ(h->stats.speeds, (std::vector<float>{1, 2.5f}));
  EXPECT_EQ(h->mood, Mood::Angry);
  // The last two hex digits are alpha: 80 is 128, out of 255.
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(copy->tag, "Weapon");
  EXPECT_EQ(copy->name, "Gun(Clone)");
  // The root's z of 3 plus the muzzle's local 2 makes 5; the barrel between them adds no offset.
  EXPECT_NEAR(h->muzzle->position().z, 5.0f, 1e-5);
  Step(1);
  // Start waits for the first frame and also goes from parent to child, so the barrel's comes
  // last.
  EXPECT_EQ(g_trace.back(), "Start barrel");

  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy. The position passed in replaces the template's own.
  auto* placed = Instantiate(*protoHolder, Vector3(10, 0, 0), Quaternion::identity());
  EXPECT_NEAR(placed->transform().position().x, 10.0f, 1e-5);
  // Two steps up from the muzzle, past the barrel, is the new root, so this copy was remapped too.
  EXPECT_EQ(placed->muzzle->gameObject().transform().parent()->parent(), &placed->transform());
}

TEST_F(ContentTest, InheritedFieldsAndInstanceOverrides) {
  Write("templates/foe.json", R"({"name": "Foe", "components": [{"type": "Special", "label": "foe", "extra": 2}]})");
  // "set" is keyed by component type. It can change a field of the type itself (extra) or an
  // inherited one (label).
  Write("scenes/one.json", R"({"objects": [
    {"template": "foe", "name": "Boss", "position": [5, 0, 0], "set": {"Special": {"extra": 7, "label": "boss"}}}
  ]})");
  Load();
  SceneManager::LoadScene("one");
  Step(1);
  GameObject* boss = runtime->Find("Boss");
  ASSERT_NE(boss, nullptr);
  auto* s = boss->GetComponent<Special>();
  EXPECT_EQ(s->extra, 7.0f);
  EXPECT_EQ(s->label, "boss");
  EXPECT_NEAR(boss->transform().position().x, 5.0f, 1e-6);
  // The overrides land before Awake: the trace never shows the template's label "foe".
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake boss", "OnEnable boss", "Start boss"}));
}

// Each case writes the same template with one fault and expects a message that gives the path down
// to the field.
TEST_F(ContentTest, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* file;
    const char* text;
    const char* expect;
  };
  const Case cases[] = {
      {"templates/bad.json", R"({"name": "X", )", "bad.json: malformed JSON"},
      {"templates/bad.json", R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
      {"templates/bad.json", R"({"name": "X", "components": [{"type": "Holder", "lifes": 3}]})",
       "bad.json: 'X' > Holder.lifes: unknown field"},
      {"templates/bad.json", R"({"name": "X", "components": [{"type": "Holder", "muzzle": "X/Missing"}]})",
       "Holder.muzzle: no object at path 'X/Missing'"},
      {"templates/bad.json", R"({"name": "X", "components": [{"type": "Holder", "stats": {"lives": "five"}}]})",
       "Holder.stats.lives: expected a whole number"},
      {"templates/bad.json", R"({"name": "X", "components": [{"type": "Holder", "mood": "Sad"}]})",
       "Holder.mood: 'Sad' is not one of the value names"},
      {"templates/bad.json", R"({"name": "X", "components": [{"type": "Holder", "spawn": "@missing"}]})",
       "Holder.spawn: template 'missing' could not be loaded"},
  };
  for (const Case& c : cases) {
    Write(c.file, c.text);
    // Starts a new loader for the rewritten file, so nothing held from the previous case can
    // answer.
    ContentLoader& l = Reload();
    const std::string err = ErrorOf([&] { l.Template("bad"); });
    EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
    EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
  }
  Write("scenes/build.json", R"({"scenes": ["one"], "first": "zero"})");
  // The build list is checked as the loader starts, so Reload itself fails and no template has to
  // be asked for.
  EXPECT_NE(ErrorOf([&] { Reload(); }).find("build.json: first: 'zero' is not in the scene list"), std::string::npos);
}

TEST_F(ContentTest, SceneChangeOrderAndKeptObjects) {
  Write("scenes/one.json", R"({"objects": [
    {"name": "Keep", "components": [{"type": "Keeper", "id": 1}], "children": [{"name": "KeptChild"}]},
    {"name": "Old", "components": [{"type": "Holder", "label": "old"}]}
  ]})");
  Write("scenes/two.json", R"({"objects": [
    {"name": "Keep", "components": [{"type": "Keeper", "id": 2}]},
    {"name": "New", "components": [{"type": "Holder", "label": "new"}]}
  ]})");
  Load();
  auto onLoaded = [](Scene& s) { g_trace.push_back("loaded " + s.name()); };
  SceneManager::sceneLoaded.Add(nullptr, onLoaded);
  runtime->RequestSceneLoad("one");
  Step(1);
  // The scene's objects wake first, then sceneLoaded is raised, and Start follows. A handler
  // therefore sees objects that are awake but not started.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake old", "OnEnable old", "loaded one", "Start old"}));
  g_trace.clear();
  SceneManager::LoadSceneAsync("two");
  EXPECT_EQ(SceneManager::activeSceneName(), "one");  // not inside the call
  Step(1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"Awake new", "OnEnable new", "loaded two", "Start new"}));
  EXPECT_EQ(runtime->Find("Old"), nullptr);
  // The first Keeper survives the change and still has its child, while scene two's own "Keep"
  // loses the claim.
  ASSERT_TRUE(Keeper::instance);
  EXPECT_EQ(Keeper::instance->id, 1);
  EXPECT_NE(Keeper::instance->transform().Find("KeptChild"), nullptr);
  // The losing copy gets one more frame to be gone before the Keepers are counted.
  Step(1);
  EXPECT_EQ(runtime->FindObjectsOfType<Keeper>().size(), 1u);  // the second copy went away
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  // The event is static, so the handler would go on writing to the trace in later tests.
  SceneManager::sceneLoaded.Clear();
}

TEST(ShippedContent, EveryFileLoads) {
  // Made before the runtime, so that it also catches what is logged while the runtime and content
  // start.
  LogCapture log;
  Runtime runtime;
  // Objects name their layers, as the executable knows them.
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  ContentLoader content(BRIMVAULT_CONTENT_DIR);
  content.ValidateAll();
  // One frame lets faults that are only logged, not thrown, come out before the log is read.
  runtime.Frame(0.02f);
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST(ShippedContent, AButtonBoundToAMisspeltOperationFailsWithItsFileAndField) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path copy = fs::temp_directory_path() / ("brimvault-misspelt-" + std::to_string(::getpid()));
  fs::remove_all(copy);
  fs::copy(BRIMVAULT_CONTENT_DIR, copy, fs::copy_options::recursive);
  const fs::path hero = copy / "templates" / "hero.json";
  std::string text;
  {
    // The inner block closes the file before it is written again below.
    std::ifstream in(hero);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t at = text.find("\"OnShotBtnClick\"");
  ASSERT_NE(at, std::string::npos) << "the shot button's binding moved";
  // 16 is the 14 letters of the name plus its two quotes.
  text.replace(at, 16, "\"OnShotBtnClik\"");
  // The temporary stream is flushed and closed at the end of this statement, so the loader reads
  // the complete file.
  std::ofstream(hero) << text;

  LogCapture log;
  Runtime runtime;
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  ContentLoader content(copy);
  std::string error;
  try {
    content.ValidateAll();
  } catch (const ContentError& e) {
    error = e.what();
  }
  // The folder goes before the checks; the error text has already been copied out of the
  // exception.
  fs::remove_all(copy);
  EXPECT_NE(error.find("templates/hero.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Button.onClick[0].operation"), std::string::npos) << error;
  EXPECT_NE(error.find("has no operation 'OnShotBtnClik'"), std::string::npos) << error;
}

namespace {
class Lock : public Component {};
class Latch : public Component {};
}  // namespace

TEST(ComponentTypes, TwoTypesUnderOneNameAreAStartUpErrorNamingBoth) {
  ComponentTypeTable table;
  // The table accepts all three inserts. A clash only shows in CheckNames, and only when two
  // different types share a name.
  table.Insert(MakeComponentType<Lock>("Lock"));
  table.Insert(MakeComponentType<Lock>("Lock"));
  EXPECT_NO_THROW(table.CheckNames()) << "one type registered twice under its name is harmless";
  table.Insert(MakeComponentType<Latch>("Lock"));
  std::string error;
  try {
    table.CheckNames();
  } catch (const ContentError& e) {
    error = e.what();
  }
  EXPECT_NE(error.find("'Lock' is registered by both"), std::string::npos) << error;
  // The two type names are looked for separately, so a namespace printed in front of the second
  // does not matter.
  EXPECT_NE(error.find("Lock and"), std::string::npos) << error;
  EXPECT_NE(error.find("Latch"), std::string::npos) << error;
  EXPECT_EQ(table.Find("Lock")->type, std::type_index(typeid(Lock))) << "the first keeps the name";
  EXPECT_NO_THROW(TypeRegistry::CheckNames()) << "the game's own types share no name";
}

#include "platform/spline/BezierSpline.h"
#include "platform/spline/SplineWalker.h"

TEST_F(ContentTest, SplinePathsLoadAndCopyWithTheirJointRules) {
  // A curve takes four points, and each end point has a joint mode: 4 points go with 2 modes. The
  // walker's "Tube" is the path of its own root object.
  Write("templates/tube.json", R"({"name": "Tube", "components": [
    {"type": "BezierSpline", "path": {"points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0]], "modes": ["Free", "Mirrored"]}},
    {"type": "SplineWalker", "spline": "Tube", "duration": 2, "mode": "PingPong"}]})");
  Write("templates/bent.json", R"({"name": "Bent", "components": [
    {"type": "BezierSpline", "path": {"points": [[0,0,0],[1,0,0]], "modes": ["Free"]}}]})");
  ContentLoader& c = Load();
  GameObject* copy = Instantiate(*c.Template("tube"));
  auto* spline = copy->GetComponent<BezierSpline>();
  auto* walker = copy->GetComponent<SplineWalker>();
  EXPECT_EQ(spline->ControlPointCount(), 4);
  // Point 3 is the end of the curve, so it reads the second mode.
  EXPECT_EQ(spline->GetControlPointMode(3), BezierControlPointMode::Mirrored);
  EXPECT_EQ(walker->spline.Get(), spline);
  EXPECT_EQ(walker->mode, SplineWalkerMode::PingPong);
  // Two points do not make a curve, and the error names the path field.
  EXPECT_NE(ErrorOf([&] { c.Template("bent"); }).find("BezierSpline.path"), std::string::npos);
}

#include "platform/tilemap/RoomTemplate.h"

TEST_F(ContentTest, RoomTemplatesAreAssetsWithFaultsNamingTheCell) {
  // "." is not in the palette and still loads, while the "x" in the next file is a fault. The
  // grid's strings are the rows.
  Write("rooms/small.json", R"({"palette": {"#": {"class": "Tile"}}, "grid": ["##", "#."]})");
  Write("rooms/broken.json", R"({"palette": {"#": {"class": "Tile"}}, "grid": ["##", "#x"]})");
  Load();
  auto room = Assets::Get<RoomTemplate>("small");
  EXPECT_EQ(room->width, 2);
  EXPECT_EQ(room->height, 2);
  // Compares pointers: the second request returns the same room, not an equal one.
  EXPECT_EQ(Assets::Get<RoomTemplate>("small"), room);  // cached
  const std::string err = ErrorOf([] { Assets::Get<RoomTemplate>("broken"); });
  EXPECT_NE(err.find("broken.json"), std::string::npos) << err;
  EXPECT_NE(err.find("'x'"), std::string::npos) << err;
}

#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

TEST_F(ContentTest, BodiesCollidersAndLayerNames) {
  // Layer names are looked up while templates load, so the settings have to come first.
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  runtime->AddSubsystem<PhysicsWorld>();
  Write("templates/crate.json", R"({"name": "Crate", "layer": "MainWall", "components": [
    {"type": "Rigidbody", "mass": 2, "useGravity": false, "constraints": 116},
    {"type": "BoxCollider", "size": [2, 1, 3], "isTrigger": true}]})");
  Write("templates/bad.json", R"({"name": "Bad", "layer": "Walls"})");
  ContentLoader& c = Load();
  GameObject* copy = Instantiate(*c.Template("crate"), Vector3(4, 0, 0), Quaternion::identity());
  EXPECT_EQ(copy->layer, LayerMask::NameToLayer("MainWall"));
  auto* body = copy->GetComponent<Rigidbody>();
  EXPECT_EQ(body->mass(), 2.0f);
  EXPECT_EQ(body->constraints(), 116);
  EXPECT_FALSE(body->useGravity());
  auto* box = copy->GetComponent<BoxCollider>();
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->size(), Vector3(2, 1, 3));
  // The mask -1 has all bits set and so takes in all layers. The box is a trigger, which is found
  // here because the query asks for triggers with Collide.
  EXPECT_EQ(Physics::OverlapSphere({4, 0, 0}, 0.5f, -1, QueryTriggerInteraction::Collide).size(), 1u);
  EXPECT_NE(ErrorOf([&] { c.Template("bad"); }).find("layer: unknown layer 'Walls'"), std::string::npos);
}
