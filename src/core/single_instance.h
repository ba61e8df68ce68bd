#pragma once
// The single-instance rule (engine/single_instance.h) and the static show and
// hide that popup classes build on it.
#include "engine/node.h"
#include "engine/single_instance.h"

namespace tw {

// The static show and hide of a popup class, through its `instance`; both
// are harmless while the class has no object.
template <class T>
struct InstanceSwitch {
    static bool Active() { return T::instance && T::instance->GetNode().ActiveInHierarchy(); }
    static void SetActive(bool value) {
        if (T::instance) T::instance->GetNode().SetActive(value);
    }
};

}  // namespace tw
