/*
 * Checks how localised text gets from a CSV sheet to the words on screen. The fixture builds one
 * scene object with the language holder, the parser and the dictionary; a test then either hands
 * the dictionary a sheet directly or steps frames so that it uses a download or the shipped texts.
 * Lookups, the initialised flag and the events are static, so a test that builds several
 * dictionaries destroys each one and steps a frame before making the next. The last test needs no
 * scene and compares the shipped dictionary with the ids quoted in content and sources.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "core/GameTest.h"
#include "platform/net/FakeHttpTransport.h"
#include "platform/net/Http.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/services/Device.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "services/localization/LocalizationDictionary.h"
#include "services/localization/LocalizationParser.h"
#include "services/localization/LocalizationProperties.h"
#include "services/localization/LocalizedObject.h"

namespace {
// The fallback sheet. Its "Hello" shows a download test that the shipped text was used, so the
// sheets served there carry other words for ID_HELLO.
constexpr const char* kShipped = R"("ID","ENG","RUS"
"ID_HELLO","Hello","Привет")";

class LocalizationTest : public GameTest {
 protected:
  // The override is set through a static call and would otherwise carry over into the tests that
  // follow.
  ~LocalizationTest() override { Device::OverrideSystemLanguage(std::nullopt); }

  /// The scene's localisation object: the language holder, the parser and the dictionary.
  LocalizationDictionary* Object(bool online = false, std::string sheetId = "SHEET_1") {
    LocalizationDictionary* dict = nullptr;
    // When this returns, the language has already been chosen and stored, but the dictionary has
    // no texts yet: they come with the next frame, or with a direct call to Build.
    runtime->Batch([&] {
      GameObject* go = GameObject::Create("Localization");
      holder = go->AddComponent<LocalizationProperties>();
      holder->useSystemLanguageByDefault = true;
      parser = go->AddComponent<LocalizationParser>();
      parser->spreadsheetHost = "sheets.example";
      parser->isDebug = true;
      dict = go->AddComponent<LocalizationDictionary>();
      dict->offlineDictionary = std::make_shared<TextAsset>(TextAsset{"texts.csv", kShipped});
      dict->offlineSpreadsheetPathCSV = "content/texts.csv";
      dict->onlineGoogleSpreadsheetDictionary = online;
      dict->onlineSpreadsheetTitle = std::move(sheetId);
      dict->isDebug = true;
    });
    return dict;
  }
  // Calls Build itself and steps no frame, so lookups see `sheet` rather than the shipped texts.
  // The language is set first.
  LocalizationDictionary* Built(const std::string& sheet, Language language = Language::English) {
    LocalizationDictionary* dict = Object();
    holder->SetLanguage(language);
    dict->Build(sheet);
    return dict;
  }
  FakeHttpTransport& Fake() {
    // The runtime takes ownership of the transport. Moving the unique_ptr leaves the object where
    // it is, so the reference stays good as long as the subsystem lives.
    auto t = std::make_unique<FakeHttpTransport>();
    FakeHttpTransport& ref = *t;
    runtime->AddSubsystem<HttpSubsystem>(std::move(t));
    return ref;
  }
  // Counts builds by their log line, so only those since the last log.Clear() are seen. The prefix
  // must match the logged text letter for letter, including "Lenght".
  int Builds() const {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.text.starts_with("Dictionary created. Lenght = ") ? 1 : 0;
    return n;
  }

  // Both are replaced by each call of Object and belong to its scene object, so they must not be
  // used once that object is destroyed.
  LocalizationProperties* holder = nullptr;
  LocalizationParser* parser = nullptr;
};
}  // namespace

// Each row builds one sheet and looks up one id. What a failed lookup reads depends on the case:
// an unknown id gives "EMPTY" in English but "EMPTY_EMPTY" in Russian, and a known id without a
// column for the language gives the id plus "_EMPTY", as ID_A_EMPTY for German.
TEST_F(LocalizationTest, SheetLinesBecomeEntriesOrLoggedEmptyEntries) {
  const std::string head = "\"ID\",\"ENG\",\"RUS\"\n";
  struct Case {
    const char* name;
    std::string sheet;
    Language language;
    const char* id;
    const char* word;
    const char* error;  // "" when none
  };
  // The reported word count leaves out the id and a cell equal to it: "ID_A","only" has one word
  // for two languages, and so has "ID_A","ID_A","x", where just x counts. Such a line is logged
  // and its id reads EMPTY. Two asterisks stand for a line break, since a real line feed ends the
  // line even inside quotes. A repeated header is passed over silently, while the empty line after
  // a trailing line feed is logged but leaves the earlier entries usable.
  const Case cases[] = {
      {"comma inside a cell", head + R"("ID_A","Yes, sure","Да")", Language::Russian, "ID_A", "Да", ""},
      {"comma inside a cell", head + R"("ID_A","Yes, sure","Да")", Language::English, "ID_A", "Yes, sure", ""},
      {"line break", head + R"("ID_A","a**b","x")", Language::English, "ID_A", "a\nb", ""},
      {"doubled quotes split the text", head + R"("ID_Q","say ""hi""","x")", Language::English, "ID_Q", "EMPTY",
       "Count of words does not equal count of languages. Languages: 2, words: 4"},
      {"line feed in a cell", head + "\"ID_A\",\"two\nlines\",\"x\"", Language::English, "ID_A", "EMPTY", "words: 1"},
      {"missing column", head + R"("ID_A","only")", Language::English, "ID_A", "EMPTY", "words: 1"},
      {"text equal to its id", head + R"("ID_A","ID_A","x")", Language::English, "ID_A", "EMPTY", "words: 1"},
      {"header copy", head + "\"ID_A\",\"a\",\"б\"\n" + head + R"("ID_B","b","в")", Language::English, "ID_B", "b", ""},
      {"line without quotes", head + "ID_A,a,b", Language::English, "ID_A", "EMPTY",
       "The line does not contain any values"},
      {"trailing line feed", head + "\"ID_A\",\"a\",\"б\"\n", Language::English, "ID_A", "a",
       "The line does not contain any values"},
      {"lone header line", R"("ID","ENG","RUS")", Language::English, "ID_A", "EMPTY", ""},
      {"unknown id in Russian", R"("ID","ENG","RUS")", Language::Russian, "ID_A", "EMPTY_EMPTY", ""},
      {"lower-case code reads as English", "\"ID\",\"eng\",\"RUS\"\n\"ID_A\",\"a\",\"б\"", Language::English, "ID_A",
       "a", ""},
      {"no column for the language", "\"ID\",\"ENG\",\"RUS\",\"ESP\"\n\"ID_A\",\"a\",\"б\",\"c\"", Language::German,
       "ID_A", "ID_A_EMPTY", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    LocalizationDictionary* dict = Built(c.sheet, c.language);
    EXPECT_TRUE(LocalizationDictionary::isInitialized());
    EXPECT_EQ(LocalizationDictionary::GetWords(c.id), c.word);
    const std::vector<std::string> errors = log.errors();
    if (*c.error) {
      ASSERT_FALSE(errors.empty());
      // Every logged error must carry the fragment, so an unrelated error fails the row too.
      for (const std::string& e : errors) EXPECT_NE(e.find(c.error), std::string::npos) << e;
    } else {
      EXPECT_TRUE(errors.empty()) << errors[0];
    }
    Destroy(&dict->gameObject());
    Step();
  }
}

TEST_F(LocalizationTest, BeforeTheBuildEveryIdReadsNotInitialized) {
  LocalizationDictionary* dict = Object();
  EXPECT_FALSE(LocalizationDictionary::isInitialized());
  EXPECT_EQ(LocalizationDictionary::GetWords("ID_HELLO"), "NOT_INITIALIZED");
  std::vector<std::string> order;
  // Both listeners are added before the first frame, because the start raises the two events while
  // it builds. They share one list, which therefore records their order as well.
  LocalizationDictionary::OnLocalizatorInitialized.Add(dict, [&] { order.push_back("initialized"); });
  LocalizationDictionary::OnLanguageDataUpdated.Add(dict, [&] { order.push_back("updated"); });
  Step();  // the start builds from the shipped texts
  EXPECT_EQ(LocalizationDictionary::GetWords("ID_HELLO"), "Hello");
  EXPECT_EQ(order, (std::vector<std::string>{"initialized", "updated"}));
  EXPECT_TRUE(log.Contains("Dictionary created. Lenght = 1"));
  Destroy(&dict->gameObject());
  Step();
  EXPECT_EQ(LocalizationDictionary::GetWords("ID_HELLO"), "NOT_INITIALIZED");
}

TEST_F(LocalizationTest, TheFirstStartTakesTheDeviceLanguageWhenTheSheetHasIt) {
  // The choice does not depend on the columns of the offline sheet: Korean is stored although
  // kShipped has just ENG and RUS. Italian falls back to English.
  const std::pair<SystemLanguage, const char*> cases[] = {{SystemLanguage::Korean, "Korean"},
                                                          {SystemLanguage::Italian, "English"},
                                                          {SystemLanguage::ChineseSimplified, "Chinese"}};
  for (const auto& [device, stored] : cases) {
    SCOPED_TRACE(stored);
    // Without this the language stored by the previous row would win over the device language.
    Prefs::DeleteAll();
    Device::OverrideSystemLanguage(device);
    LocalizationDictionary* dict = Object();
    EXPECT_EQ(Prefs::GetString(LocalizationProperties::PREF_KEY_LANGUAGE), stored);
    Destroy(&dict->gameObject());
    Step();
  }
  // Later starts keep the stored choice whatever the device says.
  Device::OverrideSystemLanguage(SystemLanguage::German);
  // The preferences are deliberately not cleared here: they still hold "Chinese" from the last
  // row, which beats the German device. Reordering the rows changes the expected value.
  Object();
  EXPECT_EQ(LocalizationProperties::currentLanguage(), Language::Chinese);
}

TEST_F(LocalizationTest, SetLanguageStoresAKnownLanguageAndRetranslatesEnabledBinders) {
  Object();
  Step();
  auto binder = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    Text* text = go->AddComponent<Text>();
    auto* b = go->AddComponent<LocalizedObjectSuffix>();
    b->fields.push_back({"ID_HELLO", "!", text});
    // The field is added after the component was created, so switching it off and on makes it
    // translate with the field in place. The text is ready at once, without a frame: "Hello" plus
    // the suffix "!".
    b->SetEnabled(false);
    b->SetEnabled(true);
    return text;
  };
  Text* on = binder("On");
  Text* off = binder("Off");
  EXPECT_EQ(on->text, "Hello!");
  off->GetComponent<LocalizedObjectSuffix>()->SetEnabled(false);

  LocalizationDictionary::SetLanguage(Language::Russian);
  EXPECT_EQ(on->text, "Привет!");
  EXPECT_EQ(off->text, "Hello!");
  // Italian is not accepted: English is stored in its place, and the enabled binder is translated
  // back from Russian.
  LocalizationDictionary::SetLanguage(Language::Italian);
  EXPECT_EQ(Prefs::GetString(LocalizationProperties::PREF_KEY_LANGUAGE), "English");
  EXPECT_EQ(on->text, "Hello!");
}

TEST_F(LocalizationTest, AServedSheetIsUsedAndEveryFailedDownloadFallsBackOnce) {
  FakeHttpTransport& fake = Fake();
  // Must equal the address made from the host and sheet id set in Object, character for character,
  // or the scripted replies do not apply.
  const std::string url = "https://sheets.example/spreadsheets/d/SHEET_1/gviz/tq?tqx=out:csv";
  struct Case {
    const char* name;
    std::function<void()> script;
    float timeScale;
    const char* hello;
  };
  // An empty body and an HTML page fall back although no error status is scripted, so the content
  // counts as well as the status. The last argument of Reply delays the answer: 2 arrives in time,
  // 300 does not. The paused row shows that giving up on a request does not wait for game time.
  const Case cases[] = {
      {"served", [&] { fake.Reply(url, "\"ID\",\"ENG\"\n\"ID_HELLO\",\"Hi there\"", 200, 2); }, 1, "Hi there"},
      {"server error", [&] { fake.Reply(url, "oops", 500); }, 1, "Hello"},
      {"empty reply", [&] { fake.Reply(url, ""); }, 1, "Hello"},
      {"an HTML page", [&] { fake.Reply(url, "<!DOCTYPE html><html lang=\"en\">"); }, 1, "Hello"},
      {"no answer", [&] { fake.Fail(url, "Could not resolve host"); }, 1, "Hello"},
      {"too late", [&] { fake.Reply(url, "\"ID\",\"ENG\"\n\"ID_HELLO\",\"Late\"", 200, 300); }, 1, "Hello"},
      {"hung while paused", [&] { fake.Hang(url); }, 0, "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.Clear();
    c.script();
    log.Clear();
    Time::SetTimeScale(c.timeScale);
    LocalizationDictionary* dict = Object(true);
    StepSeconds(7);
    Time::SetTimeScale(1);
    EXPECT_EQ(LocalizationDictionary::GetWords("ID_HELLO"), c.hello);
    // Exactly one build: the fallback must not be followed by a second one when the delayed reply
    // would arrive.
    EXPECT_EQ(Builds(), 1);
    StepSeconds(6);  // whatever comes later is not used
    EXPECT_EQ(Builds(), 1);
    EXPECT_EQ(LocalizationDictionary::GetWords("ID_HELLO"), c.hello);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    EXPECT_EQ(fake.activeCount(), 0u);
    Destroy(&dict->gameObject());
    Step();
  }
}

TEST_F(LocalizationTest, ABadSheetIdIsNotFetchedAndADestroyedDictionaryDropsItsRequest) {
  FakeHttpTransport& fake = Fake();
  // An id with path and query characters sends no request at all; the dictionary goes straight to
  // the shipped texts and logs why.
  Object(true, "../../evil?x=");
  Step();
  EXPECT_TRUE(fake.requested().empty());
  EXPECT_EQ(LocalizationDictionary::GetWords("ID_HELLO"), "Hello");
  EXPECT_TRUE(log.Contains("is not fetched"));
  Destroy(&LocalizationDictionary::instance->gameObject());
  Step();

  // A request that never finishes stays active, so its removal can only come from destroying the
  // dictionary. The listener count then shows that no subscription to the static event is left
  // behind.
  fake.Hang("https://sheets.example/spreadsheets/d/SHEET_1/gviz/tq?tqx=out:csv");
  LocalizationDictionary* dict = Object(true);
  Step();
  EXPECT_EQ(fake.activeCount(), 1u);
  Destroy(&dict->gameObject());
  Step(2);
  EXPECT_EQ(fake.activeCount(), 0u);
  EXPECT_EQ(LocalizationParser::OnSpreadsheetDownloaded.count(), 0u);
}

TEST_F(LocalizationTest, TheRealClientFetchesFromALoopbackHost) {
  const std::string sheet = "\"ID\",\"ENG\"\n\"ID_HELLO\",\"From the server\"";
  LocalHttpServer server({{"/spreadsheets/d/SHEET_1/gviz/tq?tqx=out:csv", {200, sheet}}});
  runtime->AddSubsystem<HttpSubsystem>();
  // Set before the object is built, so that the request goes to the local server and its run-time
  // port instead of spreadsheetHost.
  setenv(LocalizationParser::HOST_ENVIRONMENT_VARIABLE, ("http://127.0.0.1:" + std::to_string(server.port())).c_str(), 1);
  Object(true);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!LocalizationDictionary::isInitialized() && std::chrono::steady_clock::now() < giveUp) {
    // Each turn advances the runtime by 1 ms but sleeps at least 2 ms, so runtime seconds pass at
    // most half as fast as real ones. That leaves a real server time to answer before the
    // dictionary falls back.
    Step(1, 0.001f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  unsetenv(LocalizationParser::HOST_ENVIRONMENT_VARIABLE);
  EXPECT_EQ(LocalizationDictionary::GetWords("ID_HELLO"), "From the server");
}

TEST(ShippedTexts, EveryIdTheGameUsesHasATextInAllEightLanguages) {
  auto read = [](const std::filesystem::path& p) {
    // Binary mode keeps the line ends as stored, which the exact header comparison below relies
    // on.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::filesystem::path root = BRIMVAULT_CONTENT_DIR;
  const std::string csv = read(root / "texts/dictionary.csv");
  LogCapture log;
  std::vector<LocalizationEntry> entries = LocalizationParser::GetEntriesFromDownloadedText(csv, [](std::string_view code) {
    for (const auto& row : LocalizationProperties::DefaultHeaderTable()) {
      if (row.header == code) return row.language;
    }
    // An unknown code fails the test, but English is returned so that the remaining columns are
    // still parsed.
    ADD_FAILURE() << "unknown header code " << code;
    return Language::English;
  });
  EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
  EXPECT_TRUE(csv.starts_with("\"ID\",\"ENG\",\"RUS\",\"CHN\",\"KOR\",\"JPN\",\"ESP\",\"FRA\",\"GER\"\n"));
  std::set<std::string> known;
  for (const LocalizationEntry& e : entries) {
    ASSERT_EQ(e.values.size(), 8u) << e.ID;
    for (const LocalizationValue& v : e.values) EXPECT_FALSE(v.value.empty()) << e.ID;
    EXPECT_TRUE(known.insert(e.ID).second) << "twice: " << e.ID;
  }
  // Matches ids only as complete quoted strings of capitals, digits and underscores; group 1 is
  // the id without its quotes.
  const std::regex id("\"(ID_[A-Z0-9_]+)\"");
  for (const auto& dir : {root, std::filesystem::path(BRIMVAULT_CONTENT_DIR) / "../src"}) {
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir)) {
      if (!f.is_regular_file() || f.path().extension() == ".csv") continue;
      const std::string text = read(f.path());
      for (std::sregex_iterator m(text.begin(), text.end(), id), end; m != end; ++m) {
        EXPECT_TRUE(known.count((*m)[1])) << (*m)[1] << " in " << f.path();
      }
    }
  }
}
