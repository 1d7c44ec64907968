/*
 * Keeps the dialog in one file-local slot that InstallBlockListGroupDialog sets and
 * BlockListGroupDialog reads, so callers reach it through these functions alone.
 */
#include "helper_objects/block_list_group_dialog.h"

#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TBlockListGroupDialog*> installedBlockListGroupDialog;
}

TBlockListGroupDialog::~TBlockListGroupDialog() = default;

TBlockListGroupDialog* BlockListGroupDialog() { return installedBlockListGroupDialog; }

TBlockListGroupDialog* InstallBlockListGroupDialog(TBlockListGroupDialog* dialog) {
  return installedBlockListGroupDialog.Install(dialog);
}
