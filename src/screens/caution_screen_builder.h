#pragma once
namespace tw {
class Node;
// The two caution popups of the system, built hidden with their texts.
Node& BuildInternetCautionScreen(Node& canvas);
Node& BuildAdCautionScreen(Node& canvas);
}  // namespace tw
