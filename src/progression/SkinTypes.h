/*
 * Defines the character and weapon skins together with the tables that turn their values into
 * names and back.
 */
#pragma once
// The two skin sets. Both are stored by value name.
#include "platform/content/EnumNames.h"

enum class CharacterSkinType { Default = 0, Beatrix = 1, CARL = 2, DarkSauce = 3, IamRacoon = 4, Isaac = 5, PreetyBoy = 6, SherlockClowns = 7 };
enum class WeaponSkinType { DefaultDoubleBarrel = 0, Crone = 1, GoldenRush = 2, LadiesMan = 3, Bazooka = 4 };

// The stored text comes from this table, so changing a name here cuts off values saved under the
// old one.
ENUM_NAMES(CharacterSkinType, {CharacterSkinType::Default, "Default"}, {CharacterSkinType::Beatrix, "Beatrix"},
           {CharacterSkinType::CARL, "CARL"}, {CharacterSkinType::DarkSauce, "DarkSauce"},
           {CharacterSkinType::IamRacoon, "IamRacoon"}, {CharacterSkinType::Isaac, "Isaac"},
           {CharacterSkinType::PreetyBoy, "PreetyBoy"}, {CharacterSkinType::SherlockClowns, "SherlockClowns"});
// WeaponSkinType::Crone is saved as "Crone", not as 1, so renumbering the enum leaves saved skins
// readable.
ENUM_NAMES(WeaponSkinType, {WeaponSkinType::DefaultDoubleBarrel, "DefaultDoubleBarrel"}, {WeaponSkinType::Crone, "Crone"},
           {WeaponSkinType::GoldenRush, "GoldenRush"}, {WeaponSkinType::LadiesMan, "LadiesMan"},
           {WeaponSkinType::Bazooka, "Bazooka"});
