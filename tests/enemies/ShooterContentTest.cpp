// Content faults of the shooting enemies are named when their templates load.
#include <string>
#include <vector>

#include "support/ContentFolder.h"

namespace {

using ShooterContentTest = ContentFolderTest;

// Each case writes a template with one fault, loads it and looks for the field and the file in the
// error.
TEST_F(ShooterContentTest, AMissingBulletTemplateOrAnEmptySpriteListIsAContentErrorNamingIt) {
  struct Case {
    const char* component;
    const char* field;
  };
  // Both components are present in every case, so that their absence cannot raise a different
  // error first.
  const std::string others = R"({"type": "SpriteRenderer"}, {"type": "Rigidbody"})";
  for (const Case& c : std::vector<Case>{{R"({"type": "Sweety"})", "bulletPref"},
                                         {R"({"type": "AngryBrain"})", "bulletPref"},
                                         {R"({"type": "Slowboat"})", "bulletPref"},
                                         {R"({"type": "AngryBrainBullet", "spriteRenderer": "T", "sprites": []})", "sprites"}}) {
    Write("templates/t.json", std::string(R"({"name": "T", "components": [)") + c.component + ", " + others + "]}");
    // Every case overwrites the same file, so the content must be loaded anew or the previous
    // case's template could answer.
    Reload();
    const std::string error = TemplateError("t");
    EXPECT_NE(error.find(c.field), std::string::npos) << c.component << ": " << error;
    EXPECT_NE(error.find("t.json"), std::string::npos) << error;
  }
}

}  // namespace
