#pragma once
// The page dots of a paged list: one dot a page, the dot of the page shown
// in its own colour. The dots are set in the screen, or made from a template
// through the object pool the first time the list sets itself up.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace tw {

class Image;
class Node;

class ListIndicator : public CloneableComponent<ListIndicator> {
public:
    std::vector<Image*> indicatorImages;
    Color thisListColor = Color::White();
    Color otherListColor = Color(1, 1, 1, 0.35f);
    const Node* indicatorImagePrefab = nullptr;

    // Makes n dots when there are none yet; existing dots stay, whatever n is.
    void Init(int n);
    // Colours the dot at index as the page shown, every other dot as the rest.
    void Show(int index);
};

}  // namespace tw
