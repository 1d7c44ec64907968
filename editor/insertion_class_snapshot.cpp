/*
 * Copies the scheme's classes at construction if undo and object classes are both on; later
 * retakes depend on that first copy.
 */
#include "editor/insertion_class_snapshot.h"

#include "editor/sys_undo_holder.h"
#include "scheme/scheme_program_services.h"

TInsertionClassSnapshot::TInsertionClassSnapshot() {
  if (!SysUndoHolder().Enabled() || !SchemeProgramServices().ObjectClassesOn()) return;
  classes_.Assign(SchemeClasses());
  taken_ = true;
}

void TInsertionClassSnapshot::Retake() {
  if (taken_) classes_.Assign(SchemeClasses());
}
