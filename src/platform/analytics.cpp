/*
 * Records each analytics or attribution call as a line of text and answers the dependency check
 * with a status that tests can set. The state and the call record are function statics, built on
 * first use and shared by all callers, so Reset is what separates one test from the next. Only the
 * dependency check goes through CallbackQueue; the other calls finish before they return.
 */
#include "platform/analytics.h"

#include "engine/log.h"
#include "platform/callback_queue.h"

namespace tw {
namespace {

struct State {
    Analytics::DependencyStatus status = Analytics::DependencyStatus::Available;
    bool collecting = false;
};

State& TheState() {
    static State state;
    return state;
}

CallRecord& Record() {
    static CallRecord record("Analytics");
    return record;
}

}  // namespace

const char* Analytics::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    }
    return "?";
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Record().Add("CheckAndFixDependencies");
    // The status is copied now, so a SetDependencyStatus made after this call does not change an
    // answer already waiting in the queue.
    const DependencyStatus status = TheState().status;
    CallbackQueue::Post([done = std::move(done), status] {
        // An empty function is allowed: the check is still recorded and nothing is called.
        if (done) done(status);
    });
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    TheState().collecting = enabled;
    Record().Add(Concat("SetAnalyticsCollectionEnabled ", enabled ? 1 : 0));
}

bool Analytics::CollectionEnabled() { return TheState().collecting; }

void Analytics::LogEvent(std::string_view name) { Record().Add(Concat("LogEvent ", name)); }

void Analytics::TrackEvent(EventKind kind, std::string_view name) {
    const char* kindName = kind == EventKind::View ? "view" : "?";
    Record().Add(Concat("TrackEvent ", kindName, " ", name));
}

void Analytics::SetDependencyStatus(DependencyStatus status) { TheState().status = status; }

const CallRecord& Analytics::Calls() { return Record(); }

void Analytics::Reset() {
    TheState() = State{};
    Record().Clear();
}

}  // namespace tw
