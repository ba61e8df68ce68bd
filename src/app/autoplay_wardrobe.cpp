/*
 * Picks the control to press next during a wardrobe visit and holds it back until it has shown
 * long enough. Each NextTap call has Target work the choice out afresh from the screens, with Wear
 * handling the weapon and dress lists. The step that follows a tap waits in afterTap_, and NextTap
 * makes it current when it hands the control out.
 */
#include "app/autoplay_wardrobe.h"

#include "engine/node.h"
#include "engine/time.h"
#include "screens/costume_lists.h"
#include "screens/costume_screen.h"
#include "screens/costume_select_button.h"
#include "screens/title_screen.h"

namespace tw {
namespace {

bool Shows(const Node* node) { return node && node->ActiveInHierarchy(); }

}  // namespace

Node* AutoplayWardrobe::NextTap(Node& root, float delay) {
    Node* target = Target(root);
    if (!target) {
        seen_.clear();
        return nullptr;
    }
    const std::string name = target->Path();
    // A different target starts the wait over. With a delay of 0.6, one first seen at 10.0 is held
    // back until about 10.6.
    if (name != seen_) {
        seen_ = name;
        seenSince_ = Time::unscaledTime;
    }
    if (Time::unscaledTime - seenSince_ < delay) return nullptr;
    // Forgetting the name makes the next tap wait the full delay, even on this same control.
    seen_.clear();
    step_ = afterTap_;
    return target;
}

Node* AutoplayWardrobe::Target(Node& root) {
    CostumeScreen* wardrobe = CostumeScreen::instance;
    if (!CostumeScreen::Active() || !wardrobe) {
        // On the title with its NEW badge: in, however the last visit ended.
        TitleScreen* title = TitleScreen::instance;
        step_ = Step::Idle;
        if (!TitleScreen::Active() || !title || !Shows(title->newCostume) || title->startPressed) return nullptr;
        step_ = afterTap_ = Step::Weapons;
        return root.FindDeep("CostumeButton");
    }
    if (step_ == Step::Idle) return nullptr;  // opened by someone else
    if (step_ == Step::Weapons) {
        afterTap_ = Step::Weapons;
        // A tab tap leaves afterTap_ at Weapons, so a cell is looked for next; a cell tap moves it
        // on to Dresses.
        if (Node* tap = Wear(true)) return tap;
        step_ = Step::Dresses;
    }
    if (step_ == Step::Dresses) {
        afterTap_ = Step::Dresses;
        if (Node* tap = Wear(false)) return tap;
        step_ = Step::Leave;
    }
    afterTap_ = Step::Leave;
    return wardrobe->GetNode().FindDeep("BackButton");
}

// The tab first, then the first cell on screen with a NEW badge; once that
// is worn the visit moves on to the next kind.
Node* AutoplayWardrobe::Wear(bool weapons) {
    CostumeScreen& wardrobe = *CostumeScreen::instance;
    CostumeLists* grid = weapons ? wardrobe.weaponLists : wardrobe.dressLists;
    if (!grid) return nullptr;
    bool anyNew = false;
    // ActiveSelf, so that a badge in a hidden list counts too; a test of the whole hierarchy would
    // miss it and the tab would not be tapped.
    for (const CostumeSelectButton* cell : grid->cells) anyNew = anyNew || (cell->newImage && cell->newImage->ActiveSelf());
    if (!anyNew) return nullptr;
    if (!Shows(&grid->GetNode())) return weapons ? wardrobe.weaponTab : wardrobe.dressTab;
    for (const auto& child : grid->costumeList->Children()) {
        auto* cell = child->GetComponent<CostumeSelectButton>();
        if (cell && Shows(cell->newImage)) {
            afterTap_ = weapons ? Step::Dresses : Step::Leave;
            return child.get();
        }
    }
    return nullptr;
}

}  // namespace tw
