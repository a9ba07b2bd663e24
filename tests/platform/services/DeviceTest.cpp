/*
 * Checks language detection, the per-folder device id, URL opening and the quit request. The
 * services under test hold process-wide overrides for the data folder, the language and the URL
 * opener, which tests set as needed and the DeviceTest destructor clears. Environment variables go
 * through scoped guards that put the old value back. The fixture captures the log, so tests can
 * count errors or search for a message. URL opening is covered first with a callback that records
 * addresses, then with a real script found through PATH.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/services/Application.h"
#include "platform/services/DataDir.h"
#include "platform/services/Device.h"
#include "platform/services/ServiceTestSupport.h"
#include "support/Headless.h"

namespace {
// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison. On a FIFO the open waits for a writer, and the read runs until the writer closes its
// end.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Upper-case digits fail, and so does a trailing newline, so the id has to be passed without the
// newline that its file ends with.
bool IsHexId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class DeviceTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the data folder override is gone before dir deletes
  // the folder. Clearing the opener also drops a lambda that refers to a local variable of a
  // finished test body.
  ~DeviceTest() override {
    DataDir::SetOverride({});
    Device::OverrideSystemLanguage(std::nullopt);
    Application::SetUrlOpener({});
  }
  TempDir dir;
  LogCapture log;
};
}  // namespace

TEST_F(DeviceTest, LanguageFromLocaleNames) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // For Chinese the territory picks the script: CN and SG give simplified, TW and HK traditional,
  // and a bare "zh" the plain value. Encodings and modifiers must not get in the way, as in
  // "it_IT@euro". Matching is case-sensitive, so "EN_US" is Unknown.
  const Case cases[] = {
      {"ru_RU.UTF-8", SystemLanguage::Russian},       {"en_US", SystemLanguage::English},
      {"de_AT.ISO-8859-1", SystemLanguage::German},   {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"ko_KR.UTF-8", SystemLanguage::Korean},        {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"es_MX", SystemLanguage::Spanish},             {"fr", SystemLanguage::French},
      {"it_IT@euro", SystemLanguage::Italian},        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {"pl_PL", SystemLanguage::Polish},              {"tr_TR.UTF-8", SystemLanguage::Turkish},
      {"nl_BE", SystemLanguage::Dutch},               {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian}, {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},   {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK.Big5", SystemLanguage::ChineseTraditional}, {"zh", SystemLanguage::Chinese},
      {"C", SystemLanguage::English},                 {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},             {"", SystemLanguage::Unknown},
      {"xx_YY.UTF-8", SystemLanguage::Unknown},       {"EN_US", SystemLanguage::Unknown},
      {"tlh", SystemLanguage::Unknown},               {"../../etc/passwd", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    // Comparing names instead of enum values makes a failure print readable text.
    EXPECT_EQ(SystemLanguageName(SystemLanguageFromLocale(c.locale)), SystemLanguageName(c.language)) << c.locale;
  }
}

TEST_F(DeviceTest, LanguageVariablesInPosixOrder) {
  // Hides the locale of the machine that runs the test; without this the first expectation would
  // depend on it.
  ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), lang("LANG", std::nullopt);
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::English);  // nothing set: the C locale
  {
    ScopedEnv l("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Korean);
    ScopedEnv m("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::French);
    ScopedEnv emptyAll("LC_ALL", "");  // set but empty counts as unset
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::French);
    // This is the second guard on LC_ALL. Guards unwind in reverse, so this one puts back the
    // empty string and emptyAll then puts back the unset state.
    ScopedEnv a("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Russian);

    Device::OverrideSystemLanguage(SystemLanguage::Italian);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Italian);
    Device::OverrideSystemLanguage(std::nullopt);
    EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Russian);
  }
}

TEST_F(DeviceTest, LanguageNamesRoundTrip) {
  // Relies on the enumerators running from 0 without gaps and on Unknown being the last; one
  // placed after Unknown would not be visited.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    const std::string_view name = SystemLanguageName(language);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(SystemLanguageFromName(name), language) << name;
  }
  // The spellings the game stores.
  for (const char* name : {"English", "Russian", "Chinese", "Korean", "Japanese", "Spanish", "French", "German",
                           "Italian", "Portuguese", "Polish", "Turkish", "Ukrainian", "Dutch",
                           "ChineseSimplified", "ChineseTraditional", "Unknown"}) {
    // Fatal on failure, because the next line dereferences the optional.
    ASSERT_TRUE(SystemLanguageFromName(name)) << name;
    EXPECT_EQ(SystemLanguageName(*SystemLanguageFromName(name)), name);
  }
  // The same table serves content fields.
  EXPECT_EQ(EnumToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  // Lookup is exact: a different case, a trailing space or an empty name gives no value, not
  // Unknown.
  EXPECT_FALSE(SystemLanguageFromName("english"));
  EXPECT_FALSE(SystemLanguageFromName("English "));
  EXPECT_FALSE(SystemLanguageFromName(""));
}

TEST_F(DeviceTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
  DataDir::SetOverride(dir / "a");
  const std::string first = Device::deviceUniqueIdentifier();
  EXPECT_TRUE(IsHexId(first)) << first;
  EXPECT_EQ(Device::deviceUniqueIdentifier(), first);
  EXPECT_EQ(ReadAll(dir / "a" / "device-id"), first + "\n");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "a" / "device-id").c_str(), &st), 0);
  // The mask keeps the group and other bits: 0600 leaves 0, while 0644 would leave 044 and fail.
  EXPECT_EQ(st.st_mode & 077, 0u);  // the player's own

  // The id belongs to the folder, so one remembered from "a" must not be handed out for "b".
  DataDir::SetOverride(dir / "b");
  const std::string other = Device::deviceUniqueIdentifier();
  EXPECT_TRUE(IsHexId(other));
  EXPECT_NE(other, first);
  DataDir::SetOverride(dir / "a");
  EXPECT_EQ(Device::deviceUniqueIdentifier(), first);  // read back from the file

  // A damaged id file is replaced by a fresh id.
  std::filesystem::create_directories(dir / "c");
  { std::ofstream(dir / "c" / "device-id") << "not an id"; }
  DataDir::SetOverride(dir / "c");
  const std::string replaced = Device::deviceUniqueIdentifier();
  EXPECT_TRUE(IsHexId(replaced));
  EXPECT_EQ(ReadAll(dir / "c" / "device-id"), replaced + "\n");
  EXPECT_TRUE(log.errors().empty());

  // No usable folder: an id for this run, the same on every call, and a warning.
  { std::ofstream(dir / "plain-file") << "x"; }
  // A regular file stands where a parent folder is needed, so the folder cannot be created,
  // whatever rights the test runs with.
  DataDir::SetOverride(dir / "plain-file" / "data");
  const std::string transient = Device::deviceUniqueIdentifier();
  EXPECT_TRUE(IsHexId(transient));
  EXPECT_EQ(Device::deviceUniqueIdentifier(), transient);
  EXPECT_TRUE(log.Contains("for this run only"));
}

TEST_F(DeviceTest, OnlyCleanHttpsAddressesAreOpened) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // Covers other schemes, missing hosts, spaces, control characters, malformed UTF-8 and excessive
  // length. "\xc2\x85" is well-formed but encodes a control character; "\xe2\x82" is cut short and
  // "\xc0\xaf" is overlong. The explicit length 15 keeps the NUL after the 14 visible characters,
  // where a plain literal would end.
  const std::string refused[] = {
      "http://example.com",          "javascript:alert(1)",         "file:///etc/passwd",
      "ftp://example.com",           "https:",                      "https://",
      "https:///path",               "https://@",                   "https://user@:443/",
      " https://example.com",        "-https://example.com",        "https://exa mple.com",
      "https://example.com/\n",      "https://example.com/\r\nX: y", "https://example.com/\t",
      "https://example.com/\x7f",    "https://example.com/\xc2\x85", "https://example.com/\xff",
      "https://example.com/\xe2\x82", "https://example.com/\xc0\xaf", std::string("https://a.com/\0x", 15),
      "https://example.com/" + std::string(9000, 'a'),
  };
  for (const std::string& url : refused) {
    // Cleared per address, so the count below means exactly one error for this refusal.
    log.Clear();
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_EQ(log.errors().size(), 1u) << url;
  }
  EXPECT_TRUE(opened.empty());
  // The log line never carries the raw control characters.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);

  const std::string accepted[] = {
      "https://example.com",
      "HTTPS://Example.com/Path",
      "https://user@example.com:8443/a/b?q=1&r=2#frag",
      "https://example.com/?q=$(id);`id`|&<>'\"",
      "https://пример.рф/путь?слово=да",
  };
  for (const std::string& url : accepted) EXPECT_TRUE(Application::OpenURL(url)) << url;
  // The opener must receive the addresses unchanged and in order, with no lower-casing or escaping
  // on the way.
  EXPECT_EQ(opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

// The real opener: a stand-in xdg-open on PATH reports its arguments through a FIFO.
TEST_F(DeviceTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  const std::filesystem::path fifo = dir / "args";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    std::ofstream script(dir / "xdg-open");
    // Writes the argument count and then the first argument. The enclosing block closes the file
    // before it is run.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$BRIMVAULT_TEST_FIFO\"\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  ScopedEnv path("PATH", dir.path().string() + ":/usr/bin:/bin");
  ScopedEnv out("BRIMVAULT_TEST_FIFO", fifo.string());

  // If a shell expanded this, touch would create the "pwned" file. ${IFS} takes the place of a
  // space, since an address with a space is refused before it reaches the opener.
  const std::string url = "https://example.com/?a=$(touch${IFS}" + (dir / "pwned").string() + ");b=`id`|c&d";
  // The script blocks on the FIFO until ReadAll opens it below, so this call must return without
  // waiting for the script to finish.
  ASSERT_TRUE(Application::OpenURL(url));
  EXPECT_EQ(ReadAll(fifo), "1\n" + url + "\n");  // blocks until the stand-in has written
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST_F(DeviceTest, MissingOpenerIsLoggedAndReported) {
  // PATH holds just an empty folder, so the lookup fails even where xdg-open is installed.
  std::filesystem::create_directory(dir / "empty");
  ScopedEnv path("PATH", (dir / "empty").string());
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_TRUE(log.Contains("xdg-open"));
}

class ApplicationQuit : public HeadlessTest {};

TEST_F(ApplicationQuit, AsksTheRuntimeToStop) {
  // Taken first as a baseline, so the later check shows that Quit itself raised the request.
  EXPECT_FALSE(runtime->quitRequested());
  Application::Quit();
  EXPECT_TRUE(runtime->quitRequested());
}
