#pragma once
// The group edit dialog on an explicit list of blocks and connections, as
// models ask for it through a block list object.

#include <QString>

#include <cstdint>

class QWidget;
class TListHelper;
class TMacroBlock;

// Modal; `mask` disables parts of the dialog, `caption` (when not empty)
// replaces its caption, `recordUndo` says whether the edit can be undone.
// True when the user confirmed (the objects are then edited).
bool RunGroupEditListDialog(QWidget* owner, TListHelper& list, uint32_t mask, const QString& caption,
                            bool recordUndo, TMacroBlock* root);
