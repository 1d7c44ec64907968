/*
 * Runs a dialog between two pairs of service calls; a local guard object undoes both, in reverse
 * order, on leaving.
 */
#include "block_modal.h"

#include <QDialog>

#include "service_table.h"

namespace wv3 {

int ShowBlockModal(QDialog* form, void* block) {
  Svc.zpxEnableCommandQueue(0);
  Svc.zpxBlockModalWinOpen(block);
  struct TBlockModalRelease {
    void* Block;
    ~TBlockModalRelease() {
      Svc.zpxBlockModalWinClose(Block);
      Svc.zpxEnableCommandQueue(1);
    }
  } release{block};
  return form ? form->exec() : 0;
}

}  // namespace wv3
