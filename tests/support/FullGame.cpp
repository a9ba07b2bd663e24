/*
 * Assembles the whole engine from test doubles and the shipped content, lets a test drive it frame
 * by frame, and takes it apart in a fixed order.
 */
#include "support/FullGame.h"

#include "platform/input/ScriptedInput.h"
#include "platform/physics/LayerMask.h"
#include "platform/services/Clock.h"
#include "platform/services/Prefs.h"

FullGameTest::FullGameTest() {
  Prefs::OpenInMemory();
  Clock::SetFake(kStartUnixSeconds);
  PhysicsSettings::Load(BRIMVAULT_CONTENT_DIR "/physics.json");
  auto transport = std::make_unique<FakeHttpTransport>();
  auto fakeAds = std::make_unique<FakeAds>();
  auto recorder = std::make_unique<RecordingAnalytics>();
  // The raw pointers are taken before ownership moves into the engine, and are valid only as long
  // as it lives.
  http = transport.get();
  ads = fakeAds.get();
  analytics = recorder.get();
  engine = EngineBuilder().Http(std::move(transport)).Ads(std::move(fakeAds)).Analytics(std::move(recorder)).Build();
  runtime = engine.runtime.get();
  ui.emplace(*engine.ui);
  content.emplace(BRIMVAULT_CONTENT_DIR);
  content->Install(*runtime);
  SceneManager::sceneLoaded.Add(nullptr, [this](Scene& s) { scenesLoaded.push_back(s.name()); });
}

FullGameTest::~FullGameTest() {
  // The UI driver was made from the engine's UI, so it goes first. The loader was installed in the
  // runtime and is released after it.
  ui.reset();
  engine = Engine{};
  content.reset();
  Clock::ClearFake();
  Prefs::Close();
}

void FullGameTest::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) runtime->Frame(dt);
}

void FullGameTest::StepSeconds(float seconds, float dt) { Step(static_cast<int>(seconds / dt + 0.5f), dt); }

void FullGameTest::Enter(const std::string& scene) {
  runtime->RequestSceneLoad(scene);
  Step(1);
}

void FullGameTest::Script(std::string_view text) { engine.input->SetScript(ScriptedInput::FromString(text)); }
