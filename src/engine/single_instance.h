#pragma once
// The single-instance rule of managers and screens: the first object of a
// class takes its static slot when it wakes; a later one logs, deactivates
// its own node and stays out; the holder empties the slot when it goes.
#include "engine/component.h"
#include "engine/log.h"
#include "engine/node.h"

namespace tw {

// True when self now holds the slot.
template <class T>
bool ClaimInstance(T*& slot, T& self, const char* what) {
    if (slot && slot != &self) {
        Log::Warning("A second ", what, " deactivates itself");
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

// A base keeping the slot as T::instance:
//   void Awake() override { if (!ClaimInstance("sound manager")) return; ... }
//   void OnDestroy() override { ReleaseInstance(); }   (and in the destructor)
template <class T>
class SingleInstance {
public:
    static inline T* instance = nullptr;

protected:
    bool ClaimInstance(const char* what) { return tw::ClaimInstance(instance, Self(), what); }
    void ReleaseInstance() { tw::ReleaseInstance(instance, Self()); }

private:
    T& Self() { return static_cast<T&>(*this); }
};

}  // namespace tw
