#pragma once
// The single-instance rule of managers and screens: the first object of a
// class takes its static slot; a later one hides its own node and stays out.
#include "engine/component.h"
#include "engine/log.h"
#include "engine/node.h"

namespace tw {

// True when self now holds the slot.
template <class T>
bool ClaimInstance(T*& slot, T& self, const char* className) {
    if (slot && slot != &self) {
        Log::Warning("A second ", className, " hides itself");
        self.GetNode().SetActive(false);
        return false;
    }
    slot = &self;
    return true;
}

template <class T>
void ReleaseInstance(T*& slot, const T& self) {
    if (slot == &self) slot = nullptr;
}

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
