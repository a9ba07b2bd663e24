// Room templates as content: content/rooms/<name>.json, loaded with the tile classes registered so far.
#include "platform/content/Assets.h"
#include "platform/content/TypeRegistry.h"
#include "platform/tilemap/RoomTemplate.h"
#include "platform/tilemap/Tilemap.h"

REGISTER_COMPONENT(Tilemap, "Tilemap");

void Tilemap::LoadRoom() {
  if (!room || loaded_ == room.get()) return;
  loaded_ = room.get();
  room->ApplyTo(*this);
}

void Tilemap::Describe(Fields<Tilemap>& f) { f("room", &Tilemap::room); }

namespace {
const bool kRooms = [] {
  // Read as text so that the template loader reports rows and columns of the file itself.
  Assets::RegisterKind<RoomTemplate>(
      "rooms",
      [](const Json& spec, const std::string& name) {
        return std::make_shared<RoomTemplate>(
            LoadRoomTemplate(spec.get<std::string>(), (Assets::root() / "rooms" / (name + ".json")).string()));
      },
      true);
  return true;
}();
}  // namespace
