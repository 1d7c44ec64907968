#pragma once
// Message boxes that models ask for. While the calculation runs the box is
// not shown on the spot: a show-message action is posted to the main window
// as private message 12 (LParam the action) and the model is answered 2 at
// once; the main window hands the message to RunPostedMessageBox, which
// shows the box (OK only) and deletes the action.

#include <cstdint>

constexpr int32_t kUserMsgShowModelMessage = 12;

// Shows and deletes the action a message-12 event carries (its LParam).
void RunPostedMessageBox(intptr_t action);
