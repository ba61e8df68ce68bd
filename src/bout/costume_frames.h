#pragma once
// The frames a dress or a weapon row gives a dressed figure: the bout's
// player and the title's player wear their costumes the same way.
#include <optional>
#include <vector>

#include "core/shared_array.h"
#include "engine/math.h"

namespace tw {

class Unit;
struct Sprite;

struct CostumeFrames {
    int count = 0;  // frames of the row
    std::vector<const Sprite*> sprites;
    SharedArray<Vector2> positions;  // the row's own array, x of frame i raised by 0.001 * i
    SharedArray<float> sizes;

    // One frame per position of the dress row; nothing (logged) for an id the table lacks.
    static std::optional<CostumeFrames> Dress(int id);
    // The weapon row's frames for a dress of `frames` frames.
    static std::optional<CostumeFrames> Weapon(int id, int frames);
    // From the player's table: the strike flags, time-out times, hit-effect
    // positions and display times.
    static void ApplyPlayerRecord(Unit& figure);

    // Dresses a figure: the dress row's frames become its own; false when the
    // table lacks the row (the figure keeps its dress).
    static bool PutDress(Unit& figure, int id);
    // The weapon row's frames, for a dress of `frames` frames, into a figure's
    // weapon lists; false when the table lacks the row.
    static bool PutWeapon(int id, int frames, std::vector<const Sprite*>& sprites, SharedArray<Vector2>& positions,
                          SharedArray<float>& sizes);
};

}  // namespace tw
