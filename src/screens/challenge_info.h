#pragma once
// The head of one challenge page of the carousel: the challenge's name and
// picture, its difficulty in stars, how far it is cleared and, while it is
// locked, how to unlock it.
#include <array>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class Image;
class Node;
class Text;
struct Sprite;

class ChallengeInfo : public CloneableComponent<ChallengeInfo> {
public:
    static constexpr int kStarCount = 5;

    Image* challengeImage = nullptr;
    Text* challengeText = nullptr;
    Text* howToUnlockText = nullptr;
    Node* questionMark = nullptr;
    Image* achivementImage = nullptr;  // a horizontal fill gauge
    Text* achivementText = nullptr;
    std::array<Image*, kStarCount> stars{};  // filled horizontally
    // The tint of a locked challenge's picture (the screen's setting).
    Color lockChallengeColor = Color(0.25f, 0.25f, 0.3f, 1);

    void Init(int challenge);
    const Sprite* GetChallengePreview() const;
    // The challenge's name; "???" for a number outside 1 to 10.
    static std::string GetChallengeText(int challenge);
};

}  // namespace tw
