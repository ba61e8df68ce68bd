#pragma once
namespace tw {

class Node;
class AttendanceBookScreen;

// The attendance popup with its calendar, hidden; the scene hands it the
// title's bonus button.
AttendanceBookScreen& BuildAttendanceBookScreen(Node& parent);

}  // namespace tw
