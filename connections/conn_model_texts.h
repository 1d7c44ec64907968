#pragma once
// The program-wide texts that models set while they are asked about a
// connection: the hint text (through zpxSetHintTextA/W) and the title of
// the setup menu entry (through zpxConnSetupMenuNameA/W). Main thread only.

#include <string>

std::string& ConnHintText();       // UTF-8
std::string& ConnSetupMenuText();  // UTF-8
