#pragma once
// A list of the program's helper objects that a block owns.

#include "v_list.h"

namespace wv3 {

// Appends a pointer (the list's first append makes room for one).
void AppendToList(TVList* list, void* item);
// Deletes every helper object of the list and empties it.
void DeleteHelperObjects(TVList* list);

}  // namespace wv3
