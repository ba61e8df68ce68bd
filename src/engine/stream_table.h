#pragma once
// Which pool stream sounds on which of a fixed number of slots, and which
// stream gives way when all are busy. Shared by every sound pool backend so
// they all follow the same rule: a free slot if there is one, else the
// lowest-priority stream (the oldest among equals) is stopped for a new one
// of equal or higher priority; otherwise the new one is refused.
#include <cstdint>
#include <optional>
#include <vector>

namespace tw {

class StreamTable {
public:
    explicit StreamTable(int slots);

    struct Grant {
        int slot = -1;
        int streamId = 0;
        int stoppedStreamId = 0;  // the stream that gave way, 0 when none
    };

    // Hands out a slot and a new stream id, or nothing when every slot holds
    // a stream of higher priority. Stream ids start at 1 and are never reused.
    std::optional<Grant> Allocate(int priority);

    // The slot of a stream that still sounds, or -1.
    int SlotOf(int streamId) const;
    // The stream on a slot, 0 when the slot is free.
    int StreamAt(int slot) const;
    // The stream on this slot has ended or was stopped.
    void Release(int slot);
    // Releases every busy slot for which ended(slot) is true.
    template <class Pred>
    void ReleaseEnded(Pred ended) {
        for (int slot = 0; slot < Slots(); ++slot) {
            if (entries_[slot].streamId != 0 && ended(slot)) Release(slot);
        }
    }

    int Slots() const { return static_cast<int>(entries_.size()); }
    int BusySlots() const;

private:
    struct Entry {
        int streamId = 0;
        int priority = 0;
        uint64_t started = 0;  // play order, for "oldest first"
    };
    std::vector<Entry> entries_;
    int nextStreamId_ = 1;
    uint64_t nextStart_ = 0;
};

}  // namespace tw
