#pragma once

#include "engine/core/Enum.h"

// The game's shared vocabulary. Values are 32-bit and numbered from 0 in declaration order;
// arrays indexed by these values and walks over them follow that order.

// The three gemstone kinds.
GEM_ENUM(StoneType, JSP, QRZ, LAP)

// The current shape of the miner's pickaxe.
GEM_ENUM(PickaxeType, normalT, longT, goldT, longGoldT)

// The two power-up kinds.
GEM_ENUM(LootType, longAxe, goldAxe)

// The two upgrade ladders.
GEM_ENUM(UpgradeType, MagnetRadius, BackpackSpace)

// The sound effects the audio manager plays.
GEM_ENUM(AudioType, UI, Hit, Swing, Win, Jeweler, Exchange, StoneLoot, Buy, Loot, LevelUp, Gate)

// The kinds of object the object pool keeps.
GEM_ENUM(PoolObjectTag, StoneLoot_JSP, StoneLoot_QRZ, StoneLoot_LAP, BackpackStone_JSP,
         BackpackStone_QRZ, BackpackStone_LAP)

// The switches of the settings panel: sound effects, the visible joystick, the music and, where
// the device can vibrate, the vibration.
GEM_ENUM(SettingsToggleType, sfx, analog, music, vibration)

// The moments the device pulses for, where it can vibrate.
GEM_ENUM(HapticType, Hit, Sale, Purchase, Gate)

// Which paid gate an expansion is.
GEM_ENUM(ExpandType, e0_1, e1_2)

// Advert kinds; AdSettingsSO.AdTimes is indexed by this value.
GEM_ENUM(AdType, intersetial, rewarded)

// Parameters of the ambient motion components.
GEM_ENUM(Axis, x, y, z)
GEM_ENUM(MoveStartType, positive, negative)
GEM_ENUM(RotationType, clockwise, anticlockwise)

// A catalogue of saved values with the kind each is stored as; the save logic uses fixed keys.
GEM_ENUM(SaveLoadType, Coin_INT, JSP_INT, QRZ_INT, LAP_INT, JSPREM_INT, QRZREM_INT, LAPREM_INT,
         BackpackUpgradeLevel_INT, MagnetUpgradeLevel_INT, BridgeOneREM_INT, BridgeTwoREM_INT,
         Sound_BOOL, Joystick_BOOL, Music_BOOL, Vibration_BOOL)
