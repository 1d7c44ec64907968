/*
 * Compares a byte snapshot taken at construction with a fresh one at destruction and marks the
 * subsystem modified if they differ, so a non-null subsystem must outlive the watch.
 */
#include "editor/print_state_watch.h"

#include "editor/scheme_edit_host.h"
#include "foundation/byte_array_io.h"
#include "scheme/macro_block.h"
#include "scheme_files/subsystem_print_layout.h"

QByteArray PrintStateBytes(TMacroBlock* subsystem) {
  if (!subsystem) return QByteArray();
  TByteArrayIO stream;
  SaveSubsystemPrintLayoutBin(subsystem, &stream);
  QByteArray bytes = stream.TakeBytes();
  // Appended as its own byte, so toggling the flag alone changes the snapshot.
  bytes.append((subsystem->EditorFlags & efShowPrintZone) ? '\1' : '\0');
  return bytes;
}

TPrintStateWatch::TPrintStateWatch(TMacroBlock* subsystem)
    : subsystem_(subsystem), before_(PrintStateBytes(subsystem)) {}

TPrintStateWatch::~TPrintStateWatch() {
  if (Changed()) SchemeEditHost().SetModified(subsystem_, ckBlockEdited);
}

bool TPrintStateWatch::Changed() const {
  return subsystem_ && PrintStateBytes(subsystem_) != before_;
}
