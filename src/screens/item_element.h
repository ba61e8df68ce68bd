#pragma once
// One item of the shop: a boost for the bout, bought by the minute for gold.
// It shows the item's stored time as minutes and seconds and its price; a
// purchase adds a minute, spends the price and plays the purchase effect.
#include "core/game_types.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace tw {

class Image;
class Node;
class Text;

class ItemElement : public CloneableComponent<ItemElement> {
public:
    static constexpr int kSecondsPerPurchase = 60;

    ItemKind itemType = ItemKind::TimeUp;
    // The price comes from the shop's data; goldText only shows it.
    int price = 0;
    Text* numText = nullptr;
    Text* nameText = nullptr;
    Text* goldText = nullptr;
    Image* blinkEffect = nullptr;
    float effectTime = 0.5f;
    Node* effectLine = nullptr;
    int minutes = 0;
    int seconds = 0;

    void Init();
    void OnClickBuyButton();

private:
    void ShowTime(int totalSeconds);
    RoutineSlot lineSlot_;
    RoutineSlot blinkSlot_;
};

// The purchase effect of a shop cell: a light line sweeps across and the
// cell blinks, each in a routine slot of the cell.
void PlayPurchaseEffect(Component& cell, Node* effectLine, Image* blinkEffect, float effectTime,
                        RoutineSlot& lineSlot, RoutineSlot& blinkSlot);

}  // namespace tw
