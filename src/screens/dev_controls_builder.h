#pragma once
namespace tw {
class Node;
// The developer controls (only with --dev): a "DEV" tab in the top-left
// corner that opens a column of buttons bound to the shell's developer
// handlers. Built shown, over everything else.
Node& BuildDevControls(Node& canvas);
}  // namespace tw
