/*
 * Keeps one entry per slot, where stream id 0 marks a free one; Allocate fills entries, Release
 * blanks them, and the lookups scan them. Ids and play order come from two counters that only
 * grow.
 */
#include "engine/stream_table.h"

#include <algorithm>

namespace tw {

StreamTable::StreamTable(int slots) : entries_(static_cast<size_t>(std::max(slots, 1))) {}

std::optional<StreamTable::Grant> StreamTable::Allocate(int priority) {
    int chosen = -1;
    for (int slot = 0; slot < Slots(); ++slot) {
        if (entries_[slot].streamId == 0) {
            chosen = slot;
            break;
        }
    }
    Grant grant;
    if (chosen < 0) {
        // With priorities 5, 2, 2 started in that order, a new stream of 2 takes the second slot,
        // while one of 1 is refused before it uses up an id.
        int victim = 0;
        for (int slot = 1; slot < Slots(); ++slot) {
            const Entry& e = entries_[slot];
            const Entry& v = entries_[victim];
            if (e.priority < v.priority || (e.priority == v.priority && e.started < v.started)) victim = slot;
        }
        if (entries_[victim].priority > priority) return std::nullopt;
        chosen = victim;
        grant.stoppedStreamId = entries_[victim].streamId;
    }
    grant.slot = chosen;
    grant.streamId = nextStreamId_++;
    entries_[chosen] = Entry{grant.streamId, priority, nextStart_++};
    return grant;
}

int StreamTable::SlotOf(int streamId) const {
    // Free slots hold id 0, so without this check an id of 0 would find one.
    if (streamId <= 0) return -1;
    for (int slot = 0; slot < Slots(); ++slot) {
        if (entries_[slot].streamId == streamId) return slot;
    }
    return -1;
}

int StreamTable::StreamAt(int slot) const {
    if (slot < 0 || slot >= Slots()) return 0;
    return entries_[slot].streamId;
}

void StreamTable::Release(int slot) {
    if (slot >= 0 && slot < Slots()) entries_[slot] = Entry{};
}

int StreamTable::BusySlots() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.streamId != 0; }));
}

}  // namespace tw
