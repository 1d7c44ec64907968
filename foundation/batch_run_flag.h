#pragma once
// Set while the program runs without a user (a batch run): nothing that
// waits for the user, such as a model's dialog, is shown then.

inline bool BatchRunFlag = false;
