// A room template with the tile classes the platform registers.
#include "FuzzText.h"
#include "platform/tilemap/RoomTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    LoadRoomTemplate(std::string(AsText(data, size)), "fuzz.json");
  } catch (const ContentError&) {
  }
  return 0;
}
