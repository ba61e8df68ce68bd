/*
 * Fills a gold label and shows it under a parent. Init calls Cache itself, so it also works before
 * the label has first woken.
 */
#include "bout/dropped_gold_text.h"

#include "bout/floating_text_slots.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"

namespace tw {

void DroppedGoldText::Awake() { Cache(); }

void DroppedGoldText::Cache() {
    if (text) return;
    text = GetNode().GetComponentInChildren<Text>(true);
    if (!text) Log::Warning("DroppedGoldText: ", GetNode().Name(), " has no text");
}

void DroppedGoldText::Init(Node& parent, int amount, float x, float y) {
    Cache();
    Node& self = GetNode();
    self.SetParent(parent);
    // The offset is added to the slot: slot (0, 40) with x 10 and y 5 gives (10, 45).
    Transform().anchoredPosition = FloatingTextSlots::NextOf(parent) + Vector2{x, y};
    Transform().localScale = {1, 1, 1};
    if (text) text->text = Concat("+", amount);
    self.SetActive(true);
}

}  // namespace tw
