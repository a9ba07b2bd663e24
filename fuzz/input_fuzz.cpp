// A scripted input file, read and then played through its first frames.
#include "FuzzText.h"
#include "platform/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    ScriptedInput script = ScriptedInput::FromString(AsText(data, size), "fuzz.input");
    for (int frame = 1; frame <= 600 && !script.finished(); ++frame) script.Apply(frame, frame / 60.0);
  } catch (const InputScriptError&) {
  }
  return 0;
}
