/*
 * Passes list changes to the owning connection; without an owner, nothing happens.
 */
#include "connections/conn_point_list.h"

#include "scheme/connection.h"

void TConnPointList::Changed() {
  if (owner_) owner_->NoteEndNamesChanged();
}
