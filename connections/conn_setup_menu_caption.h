#pragma once
// The caption a model gives the connection-setup item of the editor's
// connection menu: the editor empties it before it asks a block's model
// whether it offers a setup for a connection, and reads it after that
// call; an empty caption keeps the item's own caption. One program-wide
// value, used on the main thread.

#include <string>

void SetConnSetupMenuCaption(const std::string& caption);
const std::string& ConnSetupMenuCaption();
