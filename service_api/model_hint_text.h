#pragma once
// The popup-hint text a model sets while it is asked for a hint. One
// program-wide text of the main thread.

#include <string>

std::string& ModelHintText();
