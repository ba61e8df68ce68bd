#pragma once
namespace tw {

class Node;

// The title's settings panel, hidden.
Node& BuildSettingsScreen(Node& parent);
// The rating popup, hidden; it registers with the system popups when it wakes.
Node& BuildRateAppScreen(Node& parent);

}  // namespace tw
