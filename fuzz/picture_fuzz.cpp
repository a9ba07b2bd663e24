// A picture description as content holds it: parsed, then drawn. Faults must be errors, never crashes.
#include <stdexcept>

#include "FuzzText.h"
#include "platform/content/JsonText.h"
#include "platform/render/ShapeRasteriser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    RasteriseShape(ParseContentJson(AsText(data, size), "fuzz.json"));
  } catch (const ContentError&) {
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
