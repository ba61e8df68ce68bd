#pragma once
// The analytics and attribution services the game reports to. On the desktop
// every event is logged and recorded; the dependency check answers through
// the callback queue like the real service.
#include <functional>
#include <string_view>

#include "platform/call_record.h"

namespace tw {

class Analytics {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing };
    // The attribution service's event kinds the game sends.
    enum class EventKind { View };

    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    // A named event of the analytics service.
    static void LogEvent(std::string_view name);
    // A typed event of the attribution service.
    static void TrackEvent(EventKind kind, std::string_view name);

    static const char* StatusName(DependencyStatus status);

    // What the dependency check answers on the desktop (tests).
    static void SetDependencyStatus(DependencyStatus status);
    static const CallRecord& Calls();
    static void Reset();
};

}  // namespace tw
