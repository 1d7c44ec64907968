// The exception mode call and the fatal model-error report.

#include "execution/model_exception_report.h"

#include <QString>

#include <atomic>

#include "execution/call_mode_names.h"
#include "execution/engine_host.h"
#include "foundation/debug_log.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/translated_texts.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block.h"

namespace {

// Until a runner is installed the slot yields null, RunDllExceptionDialog answers -1 and a direct
// report falls back to the message box.
TInstalledSlot<TDllExceptionDialogRunner> gDllExceptionDialog;
std::atomic<bool> gDllExceptionAbortChosen{true};

// The parentheses matter: with braces the string would be built from the two characters 50 and
// '*', giving "2*".
const std::string kReportStarLine(50, '*');

// printf's "%s" of a translated text, replaced by plain substitution.
std::string FillPercentS(std::string text, const std::string& value) {
  // Only the first "%s" is replaced, and a text without one comes back unchanged. The value goes
  // in literally, so percent signs in a model's error text are not read as formats: "Error: %s"
  // with "50%d" gives "Error: 50%d".
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

void StopCalcAfterFailure(int32_t mode) {
  TEngineHost* host = EngineHost();
  // A failure in the stop call itself must not ask for another stop.
  if (host->CalcMode() && mode != ZPX_BFM_STOPCALC) host->StopCalc();
}

void WriteModelExceptionLog(const TModelExceptionTexts& texts) {
  if (LogLevel.load() == 0) return;
  // The entry is written at indent 0, so its star lines start at the margin; the depth taken here
  // is put back afterwards.
  const int32_t indent = LogIndent.exchange(0);
  DebugLogWriteStr(QString::fromStdString(ModelExceptionLogEntry(texts)), true);
  LogIndent.store(indent);
}

void ReportModelExceptionUnguarded(TBlock* block, int32_t mode, const char* errorName) {
  // The texts are copied out of the block before anything is stopped or queued, so the later
  // steps, including a queued report, work on strings and never return to the block.
  const TModelExceptionTexts texts = ModelExceptionTextsOf(block, mode, errorName);
  // Logging comes before the branches, so a report is logged even when it is queued or the user
  // ends the program.
  WriteModelExceptionLog(texts);
  TEngineHost* host = EngineHost();
  // This is tested before NoMessageBoxes: when both are set, the host gets the full log entry and
  // no box function is called.
  if (UnattendedRun) {
    StopCalcAfterFailure(mode);
    host->ModelFailureNotice(ModelExceptionLogEntry(texts));
    return;
  }
  if (NoMessageBoxes) {
    StopCalcAfterFailure(mode);
    // Nobody is asked; the report still goes where silenced boxes go (a
    // run without windows prints it).
    ShowMessageBoxUtf8Str(ModelExceptionSummary(texts), nullptr, 0x10);
    return;
  }
  if (host->CalcIsRunning() && mode != ZPX_BFM_STOPCALC) {
    // Queued before the stop is requested, so the report is already waiting when the calculation
    // stops. A failure in the stop mode skips this branch and is shown directly.
    SyncActions().Add(new TSyncShowException(texts), true);
    host->StopCalc();
    return;
  }
  const int result = RunDllExceptionDialog(texts);
  // Any result other than 3 or 5, such as -1, falls through to the message box. Result 3 stops the
  // calculation before the program is ended.
  if (result == 3 || result == 5) {
    StopCalcAfterFailure(mode);
    if (result == 3) host->EndProgram(1);
    return;
  }
  const int answer = ShowMessageBoxUtf8Str(ModelExceptionBoxText(texts), nullptr, 0x11);
  if (answer == 1) {
    host->EndProgram(1);
    return;
  }
  StopCalcAfterFailure(mode);
}

}  // namespace

// The block must have a model reference, because Model is dereferenced unchecked. A null
// `errorName` leaves ErrorName empty, which drops that line from the log entry and the summary.
TModelExceptionTexts ModelExceptionTextsOf(TBlock* block, int32_t mode, const char* errorName) {
  TModelExceptionTexts texts;
  texts.BlockName = block->GetFullName();
  texts.ModeText = CallModeText(mode);
  // The slot this build calls: 64-bit, or the 32-bit one when that is empty.
  TDllFunctionPair pair =
      block->Model->Pair64.IsDefined() ? block->Model->Pair64 : block->Model->Pair32;
  texts.Library = pair.File.GetUtf8();
  texts.Function = pair.Func.GetUtf8();
  if (errorName) texts.ErrorName = errorName;
  texts.DebugText = ModelDebugText();
  return texts;
}

// The wording is fixed, not looked up as a translation as in the summary. Without an error name
// and debug text the entry has six lines: stars, heading, mode, library, function, stars.
std::string ModelExceptionLogEntry(const TModelExceptionTexts& texts) {
  std::string entry = kReportStarLine;
  entry += "\r\nНЕУСТРАНИМАЯ ОШИБКА в модели блока " + texts.BlockName;
  entry += "\r\n  Режим вызова: " + texts.ModeText;
  entry += "\r\n  Библиотека: " + texts.Library;
  entry += "\r\n  Функция: " + texts.Function;
  if (!texts.ErrorName.empty()) entry += "\r\n  Название ошибки: " + texts.ErrorName;
  if (!texts.DebugText.empty()) entry += "\r\n  Отладочный текст: " + texts.DebugText;
  entry += "\r\n" + kReportStarLine;
  return entry;
}

std::string ModelExceptionSummary(const TModelExceptionTexts& texts) {
  std::string text =
      TranslatedMessage(nullptr, "DllModelExceptionBegin", 2,
                        u"Функция блока %NAME в режиме %MODE вызвала неустранимую ошибку.\nМодуль: "
                        u"%MODULE\nФункция: %FUNCTION",
                        "%NAME", texts.BlockName.c_str(), "%MODE", texts.ModeText.c_str(),
                        "%MODULE", texts.Library.c_str(), "%FUNCTION", texts.Function.c_str());
  if (!texts.ErrorName.empty()) {
    text += "\n" + FillPercentS(TranslatedText(nullptr, "DllModelExceptionName", 2,
                                               u"\nНазвание ошибки: %s"),
                                texts.ErrorName);
  }
  if (!texts.DebugText.empty()) {
    text += "\n" + FillPercentS(TranslatedText(nullptr, "DllModelExceptionDebug", 2,
                                               u"\nОтладочный текст: %s"),
                                texts.DebugText);
  }
  return text;
}

// Kept apart from the summary because the advice on which button to press makes sense only where
// somebody can answer; the silenced path uses the bare summary.
std::string ModelExceptionBoxText(const TModelExceptionTexts& texts) {
  std::string text = ModelExceptionSummary(texts);
  text += "\n" + TranslatedText(nullptr, "DllModelExceptionEndContinue", 2,
                                u"\nРекомендуется нажать \"OK\" для завершения работы "
                                u"программы.\nЕсли имеются несохраненные данные, то нажатие "
                                u"кнопки \"Отмена\" позволит продолжить работу, но при этом "
                                u"стабильность системы не гарантируется.");
  return text;
}

TDllExceptionDialogRunner InstallDllExceptionDialog(TDllExceptionDialogRunner runner) {
  return gDllExceptionDialog.Install(runner);
}

int RunDllExceptionDialog(const TModelExceptionTexts& texts) {
  // Read once, so the null check and the call use the same runner even if another is installed in
  // between.
  TDllExceptionDialogRunner runner = gDllExceptionDialog.Current();
  if (!runner || !OnEngineMainThread()) return -1;
  try {
    return runner(texts);
  } catch (...) {
    return -1;
  }
}

bool DllExceptionAbortChosen() { return gDllExceptionAbortChosen.load(); }
void SetDllExceptionAbortChosen(bool abort) { gDllExceptionAbortChosen.store(abort); }

bool HandleModelException(TBlock* block, int32_t mode) {
  // The mode check ends the recursion: a failure inside the exception call does not lead to
  // another exception call.
  if ((block->BlockData.Flags & kBlockWantsExceptionCall) && mode != ZPX_BFM_EXCEPTION) {
    ZPX_EXCEPTIONDATA record{};
    record.servSize = int32_t(sizeof(ZPX_EXCEPTIONDATA));
    // The model is called in the exception mode, so the mode that failed reaches it only through
    // this field.
    record.CallMode = mode;
    record.ExceptionTag = block->BlockData.ExceptionTag;
    int32_t result = 0;
    block->CallModeWithData(ZPX_BFM_EXCEPTION, &record, &result, false);
    // Cleared once the model has seen it, so the tag is not carried into a later failure.
    block->BlockData.ExceptionTag = 0;
    // Zero means the model has dealt with the failure; any other result goes on to the flag test.
    if (result == 0) return false;
  }
  // The flags are read again here, so a change the model made to them during the exception call
  // counts. With 0x08000000 set the result is false, yet the exception call above was still made
  // if 0x10000000 asked for it.
  return !(block->BlockData.Flags & kBlockNeverReportFailure);
}

void ReportModelException(TBlock* block, int32_t mode, const char* errorName) {
  try {
    ReportModelExceptionUnguarded(block, mode, errorName);
  } catch (...) {
    // The report never throws.
  }
}

bool TSyncShowException::Execute(bool atStop) {
  // Nothing is shown before the stop; the false result tells the caller that the report has not
  // run yet.
  if (!atStop) return false;
  if (RunDllExceptionDialog(Texts) != 5) EngineHost()->EndProgram(1);
  return true;
}

bool TSyncShowException::SameAs(const TSyncAction& other) const {
  // The cast is unchecked, so `other` must be a TSyncShowException. Two reports match only when
  // all their texts are equal; the same block failing in another mode, with a different mode text,
  // is a separate report.
  return static_cast<const TSyncShowException&>(other).Texts == Texts;
}
