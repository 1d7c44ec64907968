/*
 * Holds the rename pairs of one operation: Begin and End both empty the table, and Record fills it
 * only between them.
 */
#include "variables/struct_renames.h"

TGlobalStructRenames SchemeStructRenames;

void TGlobalStructRenames::Begin() {
  Pairs.Clear();
  Active = 1;
}

void TGlobalStructRenames::End() {
  Active = 0;
  Pairs.Clear();
}

void TGlobalStructRenames::Record(const std::string& oldName, const std::string& newName) {
  if (Active) Pairs.AddRename(oldName, newName);
}
