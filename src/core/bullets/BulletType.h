#pragma once
// The bullet kinds. Stored and authored by value name; the numbers are part of saved JSON records.
#include "platform/content/EnumNames.h"

enum class BulletType {
  Base = 0,
  Fire = 1,
  Poision = 2,
  Electric = 3,
  Water = 4,
  Fraction = 5,
  Explosive = 6,
  Grenade = 7,
  Carbon = 8,
};

ENUM_NAMES(BulletType, {BulletType::Base, "Base"}, {BulletType::Fire, "Fire"}, {BulletType::Poision, "Poision"},
           {BulletType::Electric, "Electric"}, {BulletType::Water, "Water"}, {BulletType::Fraction, "Fraction"},
           {BulletType::Explosive, "Explosive"}, {BulletType::Grenade, "Grenade"}, {BulletType::Carbon, "Carbon"});
