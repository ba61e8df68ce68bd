#pragma once
// The developer's fetch-test page: a popup with the results (text, image,
// a stand-in for the movie view), the button that fetches or hides them,
// and a close button. Built hidden; the developer controls open it.
#include <optional>

#include "services/http_test.h"

namespace tw {

class Node;

// config: as FetchTestConfig::FromEnvironment() gives it when empty.
HttpTest& BuildHttpTest(Node& canvas, std::optional<FetchTestConfig> config = std::nullopt);

}  // namespace tw
