#pragma once
// The two styles every line-style set starts with: the standard connection
// and the standard bus, each the default for its kind.

#include <string>

class TLineStyleHolder;

void AddStandardLineStyles(TLineStyleHolder& styles, const std::string& connectionName,
                           const std::string& busName);
