// Content a player or a modder broke by hand, or on purpose: each fault stops the load with an error that
// names the file (and the field), never a crash, a hang or a library message with no place.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "platform/audio/AudioClip.h"
#include "platform/content/Assets.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/tilemap/RoomTemplate.h"
#include "support/ContentFolder.h"

namespace {
// Adds nothing to the folder fixture; it gives these tests a suite name of their own.
class HostileContentTest : public ContentFolderTest {};

// Wraps the leaf `depth` times, so depth + 1 objects sit inside each other. Nested(100) is 101
// deep, one more than the limit of 100.
std::string Nested(int depth) {
  std::string entry = R"({"name": "leaf"})";
  for (int i = 0; i < depth; ++i) entry = R"({"name": "n", "children": [)" + entry + "]}";
  return R"({"objects": [)" + entry + "]}";
}

// Builds a JSON list with commas between the items only; a count of 0 gives an empty list.
std::string ManyOf(int count, const std::string& item) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? "," : "") + item;
  return "[" + list + "]";
}

// The x values alternate between 0 and 1 and the y values climb from 0 to just under 1, so the
// number of points is the only fault. to_string keeps six decimals, enough to hold apart the
// 0.00001 steps of 100000 points.
std::string Polygon(int points) {
  std::string list;
  for (int i = 0; i < points; ++i) list += (i ? ",[" : "[") + std::to_string(i % 2) + "," + std::to_string(i * 1.0 / points) + "]";
  return R"({"size": [64, 64], "shape": "polygon", "points": [)" + list + "]}";
}

// Exit status and output of the game started on `content`.
std::pair<int, std::string> RunGame(const std::filesystem::path& content) {
  // The quotes keep a path with spaces in one piece for the shell, and 2>&1 sends error output
  // through the same pipe as normal output.
  const std::string command = std::string(BRIMVAULT_BINARY) + " --headless --frames 2 --content '" + content.string() +
                              "' --data-dir '" + (content / "data").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code. A game killed by a signal gives -1, so a
  // crash cannot pass for an orderly exit.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

TEST_F(HostileContentTest, FaultsAreContentErrorsNamingTheFile) {
  struct Case {
    const char* file;
    // A string, not a literal pointer like the others, because several texts are put together at
    // run time.
    std::string text;
    const char* expect;
  };
  // The numbers sit just past what their reader can hold: 1e400 overflows a double, 1e39 fits a
  // double but not a float, and 4294967296 is 2^32, too large for 32 bits. Others are small files
  // that ask for huge work, such as 50 layers of 4096 x 4096 or 20 tones of 300 s, which is 6000 s
  // of sound.
  const Case cases[] = {
      {"scenes/build.json", R"({"scenes": ["one"], "first": "one", "x": 1e400})", "malformed JSON: number overflow"},
      {"scenes/one.json", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "malformed JSON: number overflow"},
      {"rooms/r.json", R"({"palette": {"#": "Tile"}, "grid": ["#"], "w": 1e400})", "malformed JSON: number overflow"},
      {"scenes/one.json", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})", "'A'.position: the number"},
      {"scenes/one.json", R"({"objects": [{"name": "A", "layer": 4294967296}]})", "'A'.layer: the number"},
      {"scenes/one.json", Nested(100),
       "(94 levels) > children[0] 'n' > children[0] 'n' > children[0] 'n' > children[0] 'leaf': objects nest more "
       "than 100 deep"},
      {"scenes/one.json", std::string(300, '[') + std::string(300, ']'), "malformed JSON: lists and objects nest"},
      {"sprites/s.json", R"({"size": [8, 8], "layers": [{"shape": "rect", "offset": [1e30, 0]}]})",
       "layers[0].offset: expected"},
      {"sprites/s.json", R"({"size": [8, 8], "layers": [{"shape": "rect", "size": [1e30, 2]}]})", "layers[0].size: "},
      {"sprites/s.json", R"({"size": [8, 8], "shape": "polygon", "points": [[0, 0], [1e30, 1], [0, 1]]})",
       "points[1]: expected"},
      {"sprites/s.json", R"({"size": [4096, 4096], "layers": )" + ManyOf(50, R"({"shape": "rect"})") + "}",
       "more drawing than a picture may ask for"},
      {"sprites/s.json", Polygon(100000), "points: more than"},
      {"sheets/s.json", R"({"size": [2048, 2048], "frames": )" + ManyOf(9, R"({"shape": "rect"})") + "}",
       "frames: 9 frames of this size are more than a sheet may hold"},
      {"sounds/s.json", R"({"tones": )" + ManyOf(20, R"({"wave": "sine", "frequency": 440, "duration": 300})") + "}",
       "more tone time than a sound may ask for"},
  };
  for (const Case& c : cases) {
    // Some of these texts are very long, so a failure shows only the first 80 characters.
    SCOPED_TRACE(c.file + (": " + c.text.substr(0, 80)));
    // Written again for each case, since the first case puts its broken text in this file and the
    // end of the loop deletes it.
    Write("scenes/build.json", R"({"scenes": ["one"], "first": "one"})");
    Write(c.file, c.text);
    const std::string file = std::filesystem::path(c.file).filename().string();
    // A fault in the build list comes out of Reload. The others need their scene or asset to be
    // requested, chosen by file name and, for the three kinds of s.json, by folder.
    const std::string error = ErrorOf([&] {
      ContentLoader& l = Reload();
      if (file == "one.json") l.BuildScene("one");
      if (file == "r.json") Assets::Get<RoomTemplate>("r");
      if (file == "s.json" && std::string(c.file).starts_with("sprites")) Assets::Get<Image>("s");
      if (file == "s.json" && std::string(c.file).starts_with("sounds")) Assets::Get<AudioClip>("s");
      if (file == "s.json" && std::string(c.file).starts_with("sheets")) Assets::Get<SpriteSheet>("s");
    });
    EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    // Takes the broken file away so that it cannot disturb the next case.
    std::filesystem::remove(dir / c.file);
  }

  // A fault in the build list stops the start.
  Write("scenes/build.json", R"({"scenes": ["one"], "first": "one", "x": 1e400})");
  // Starts the real program, to show that the fault ends in exit status 2 and a message, not only
  // in an exception inside the loader.
  const auto [status, output] = RunGame(dir);
  EXPECT_EQ(status, 2);
  EXPECT_NE(output.find("build.json: malformed JSON"), std::string::npos) << output;
}
