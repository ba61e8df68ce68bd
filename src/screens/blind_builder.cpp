/*
 * Builds a full-screen node whose fully transparent image still takes the pointer presses that its
 * Blind component handles.
 */
#include "screens/blind_builder.h"

#include "engine/image.h"
#include "engine/node.h"
#include "screens/blind.h"
#include "ui/ui_kit.h"

namespace tw {

Node& BuildBlind(Node& canvas) {
    auto root = ui::ScreenRoot("Blind");
    ui::AddImage(*root, Color(0, 0, 0, 0)).raycastTarget = true;
    root->AddComponent<Blind>();
    return canvas.AddChild(std::move(root));
}

}  // namespace tw
