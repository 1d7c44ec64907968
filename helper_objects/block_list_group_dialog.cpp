#include "helper_objects/block_list_group_dialog.h"

namespace {
TBlockListGroupDialog* installedBlockListGroupDialog = nullptr;
}

TBlockListGroupDialog::~TBlockListGroupDialog() = default;

TBlockListGroupDialog* BlockListGroupDialog() { return installedBlockListGroupDialog; }

void InstallBlockListGroupDialog(TBlockListGroupDialog* dialog) {
  installedBlockListGroupDialog = dialog;
}
