#pragma once
// The scheme window's own texts: captions the window gives its items at
// run time and the status line's templates, each with its translation key
// and Russian default. The first scheme window of a run translates the
// whole table; later windows use it as it is.

#include <QString>

#include <cstdint>

enum class TSysWinText : int32_t {
  kOneConnOn,
  kManyConnOn,
  kOneConnOff,
  kManyConnOff,
  kSaveSystem,
  kSaveBlock,
  kProperties,
  kGroupProperties,
  kConnTextShow,
  kBusTextShow,
  kToEditMode,
  kToCalcMode,
  kStartCalc,
  kStopCalc,
  kMakeStraight,
  kMakeCurve,
  kContinueConn,
  kContinueBus,
  kBranchOffConn,
  kBranchOffBus,
  kStatusOneBlock,
  kStatusOneModelBlock,
  kStatusOneConn,
  kStatusOneBus,
  kStatusMultiObj,
  kStatusMultiObjLayer,
  kStatusConnOn,
  kStatusConnOff,
  kStatusKindBlock,
  kStatusKindSystem,
  kStatusKindInput,
  kStatusKindOutput,
  kStatusKindBusPort,
  kConnVarList,
  kConnChannelAdd,
  kConnPortAdd,
  kConnExtInAdd,
  kConnExtOutAdd,
  kSaveBmpDialog,
  kHintPrintZone,
  kMainMenuButton,
  kHintConnStart,
  kHintConnDrawing,
  kCount
};

// The text (translated once the table is).
QString SysWinText(TSysWinText id);
// Translates the table from the window's interface-text group; only the
// first call of a run reads anything.
void TranslateSysWinTexts();
