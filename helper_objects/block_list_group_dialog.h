#pragma once
// The group editing dialog a block list object opens for a model: the
// listed blocks and connections edited together. The window library
// installs the implementation; with none installed nothing opens.

#include <QString>

#include <cstdint>

class TListHelper;
class TMacroBlock;

class TBlockListGroupDialog {
 public:
  virtual ~TBlockListGroupDialog();
  // Modal, over the scheme of `root`; `caption` empty keeps the dialog's
  // own. On OK the implementation marks the scheme modified and updates
  // the main window; true then.
  virtual bool Execute(TListHelper& list, int32_t mode, const QString& caption, int32_t flag,
                       TMacroBlock* root) = 0;
};

TBlockListGroupDialog* BlockListGroupDialog();  // null when none is installed
TBlockListGroupDialog* InstallBlockListGroupDialog(TBlockListGroupDialog* dialog);
