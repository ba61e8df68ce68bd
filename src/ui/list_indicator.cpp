/*
 * Fills the dot row once from the pool, then recolours it at each page change; a dot's position in
 * indicatorImages is the page number it stands for.
 */
#include "ui/list_indicator.h"

#include "core/object_pool.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"

namespace tw {

void ListIndicator::Init(int n) {
    if (!indicatorImages.empty()) return;
    if (!indicatorImagePrefab) {
        if (n > 0) Log::Warning("ListIndicator on '", GetNode().Path(), "' has no dot template for ", n, " pages");
        return;
    }
    for (int i = 0; i < n; ++i) {
        Node* dot = ObjectPool::Pull(*indicatorImagePrefab);
        if (!dot) continue;
        dot->SetParent(GetNode());
        dot->SetActive(true);
        if (Image* image = dot->GetComponent<Image>()) indicatorImages.push_back(image);
    }
}

void ListIndicator::Show(int index) {
    // An index that matches no dot leaves them all in otherListColor.
    for (size_t i = 0; i < indicatorImages.size(); ++i)
        if (indicatorImages[i]) indicatorImages[i]->color = static_cast<int>(i) == index ? thisListColor : otherListColor;
}

}  // namespace tw
