// A sound description as content holds it: parsed, then synthesised. Faults must be errors, never crashes.
#include "FuzzText.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    AudioClip::Synthesise(ParseContentJson(AsText(data, size), "fuzz.json"));
  } catch (const ContentError&) {
  } catch (const AudioDescriptionError&) {
  }
  return 0;
}
