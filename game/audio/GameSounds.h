#pragma once

namespace engine::audio {
class SoundClip;
}

// The game's sound effects, made in code so that the game ships no recordings. Each is named in
// the clip library after the AudioManager field that plays it: "ui", "hit0", "hit1", "swing",
// "win", "stoneLoot", "buy", "loot", "levelUp", "gate", and the two loops of the dedicated sources,
// "jeweler" and "exchange". The music's loop (GameMusic) is named "music".
class GameSounds {
public:
    // Names every effect in the clip library (each is made on first use).
    static void Define();

    // A short soft click for buttons.
    static engine::audio::SoundClip Ui();
    // Two pickaxe strikes on rock: a thump, a gritty crack and a metallic ring, tuned apart.
    static engine::audio::SoundClip Hit0();
    static engine::audio::SoundClip Hit1();
    // The air of a pickaxe swing: noise through a band that rises and falls.
    static engine::audio::SoundClip Swing();
    // All jewelers satisfied: a fanfare, bells and horns rising through the major chord to a
    // held top note.
    static engine::audio::SoundClip Win();
    // Stones handed to a jeweler: a gentle loop of glassy chimes.
    static engine::audio::SoundClip Jeweler();
    // Stones and coins being counted: a loop of quick coin ticks.
    static engine::audio::SoundClip Exchange();
    // A stone arriving in the backpack: a soft rising pop.
    static engine::audio::SoundClip StoneLoot();
    // An upgrade bought: two bright coin notes.
    static engine::audio::SoundClip Buy();
    // A power-up picked up: a quick sparkling run upwards.
    static engine::audio::SoundClip Loot();
    // A level gained: a short rising fanfare of three bells.
    static engine::audio::SoundClip LevelUp();
    // A gate paid off and its bridge opened: a short horn call over a chord, with bells.
    static engine::audio::SoundClip Gate();
};
