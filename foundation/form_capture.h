#pragma once
// The capture of model dialogs for command files: while a command asks for
// a block's setup properties (mode 1) or sets them (mode 2), the first
// dialog description that the block shows writes itself into the list, or
// takes values from it, instead of opening a window. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

enum : int32_t { fcmShow = 0, fcmWriteDescription = 1, fcmReadValues = 2 };

inline int32_t FormCaptureMode = fcmShow;
// The lines written to or read from (UTF-8); null when none.
inline std::vector<std::string>* FormCaptureList = nullptr;
