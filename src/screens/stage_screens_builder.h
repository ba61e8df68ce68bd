#pragma once
// The stage buttons and the containers of stage lists: the list of one
// challenge's ten buttons (placed in the carousel's pages), the older paged
// stage screen and the older scrolling grid.
#include <functional>

#include "engine/math.h"
#include "ui/ui_kit.h"

namespace tw {

class HorizontalSlideList;
class Node;
class StageList;
class StageSelectButton;

struct StageButtonLayout {
    Vector2 size{160, 160};
    Color lockedTint = Color::Hex(0x8d8796);
    Color openTint = ui::Palette::Secondary;
    Color goldTint = Color::Hex(0xd9a400);
};

// One stage button ("Stage<n>"), its parts named "Unlock" (with "Number"
// and "Check"), "Lock" (with "LockNumber"), "GoldLock" (with "GoldLockNumber")
// and "Stars". A press runs its OnClick.
StageSelectButton& BuildStageButton(Node& parent, int stage, const ui::Place& place,
                                    const StageButtonLayout& layout = {});
// Ten buttons in rows of `perRow` under a "StageList" node filling the place.
StageList& BuildStageList(Node& parent, const ui::Place& place, int perRow, Vector2 pitch,
                          const StageButtonLayout& layout = {});
// The previous and next arrows and the page dots of a paged list, under the parent.
void BuildPageControls(Node& parent, HorizontalSlideList& list, int pages, float arrowY, float dotsY);

// Built hidden; the two are not opened by anything in the scene.
Node& BuildStageScreen(Node& canvas);
Node& BuildStageListScrollRect(Node& canvas);

}  // namespace tw
