#pragma once
// What a component tells the layout about the size it wants on one axis
// (0: horizontal, 1: vertical). Vertical answers may depend on the width
// resolved just before (wrapped text).
namespace tw {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(int /*axis*/) const { return 0; }
    virtual float PreferredSize(int axis) const = 0;
    // Share of the surplus space it takes; 0 takes none.
    virtual float FlexibleSize(int /*axis*/) const { return 0; }
};

}  // namespace tw
