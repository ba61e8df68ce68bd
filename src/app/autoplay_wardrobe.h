#pragma once
// The stand-in player's visits to the wardrobe: when the title shows its
// NEW costume badge, it opens the wardrobe, wears the newest weapon and the
// newest dress (the first cells with a NEW badge), and goes back to the
// title. Like the rest of the bot it reads what shows and waits a moment
// before each tap.
#include <string>

namespace tw {

class Node;

class AutoplayWardrobe {
public:
    // The control to tap now, once it has shown for `delay` real seconds;
    // null when there is nothing to tap yet.
    Node* NextTap(Node& root, float delay);
    // A visit is under way: the bot leaves everything else alone meanwhile.
    bool Busy() const { return step_ != Step::Idle; }

private:
    enum class Step { Idle, Weapons, Dresses, Leave };
    Node* Target(Node& root);
    Node* Wear(bool weapons);

    Step step_ = Step::Idle;
    Step afterTap_ = Step::Idle;  // where the visit goes once the proposed tap lands
    std::string seen_;
    double seenSince_ = 0;
};

}  // namespace tw
