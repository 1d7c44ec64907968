#pragma once
// The 24 message texts of the table edit frame and its document commands,
// program-wide: empty at start, given their built-in texts and then their
// translations (group "General", kind 2) by the main window.

#include <QString>

#include <cstdint>

namespace lexigrid {

class TInterfaceGroupHolder;

enum TFrameText : int32_t {
  ftSearchMBoxCaption,
  ftNoEmptyArgsFound,
  ftContinueSearchEmptyArgs,
  ftNoEqualArgsFound,
  ftNoMarkedFound,
  ftContinueSearchMarked,
  ftTableCreatedMsg,
  ftTableNotCreatedMsg,
  ftTableCreateModified,
  ftTableCreateErrEmptyCells,
  ftTableCreateErrEqArgs,
  ftTableCreateErrInternal,
  ftTableCreateErrRestore,
  ftTableCreateUserCancel,
  ftTableCreatedRestoredCount,
  ftTableCreateErrSearch,
  ftWaringMBoxCaption,
  ftWarningNotSaved,
  ftWarningSaveError,
  ftRestoreModeText_wgh,
  ftRestoreModeText_lin,
  ftRestoreModeText_unknown,
  ftCSVMBoxCaption,
  ftCSVNotEnoughCols,
  ftFrameTextCount
};

// The text (empty until LoadFrameTexts).
const QString& FrameText(TFrameText which);
// Each text its default, then the kind-2 text of its key in the holder's
// current group (none: the defaults stay).
void LoadFrameTexts(TInterfaceGroupHolder& holder);

}  // namespace lexigrid
