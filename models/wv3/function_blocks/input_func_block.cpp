// The models of the function source blocks InputFunc, InputFuncLog and
// NetworkFunc: one handler with two kind flags.

#include <cstring>

#include "block_help.h"
#include "library_exports.h"
#include "block_helpers.h"
#include "function_blocks/block_var_access.h"
#include "function_blocks/function_block_translation.h"
#include "function_blocks/parameter_calls.h"
#include "function_blocks/input_func_data.h"
#include "function_blocks/source_windows.h"
#include "function_blocks/transfer_mode_steps.h"
#include "library_messages.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/transfer_functions.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/text_rect_text.h"

namespace wv3 {

namespace {

constexpr uint32_t kModelTextFlag = 0x4000;
const char kTopic[] = "InputFunc";

TInputFuncData* Record(ZPX_BLOCKDATA* bd) {
  return bd ? static_cast<TInputFuncData*>(bd->BlockData) : nullptr;
}

// A block without a network side counts as enabled. For a network block one byte of Enabled_in
// decides, and a variable that can't be read counts as disabled.
bool Enabled(void* block, const TInputFuncData& data) {
  if (!data.Network) return true;
  const char* enabled = BlockVarBytes(block, kSourceEnabledVar, 1);
  return enabled && *enabled != 0;
}

// The bit needs both the library's switch and a mode above 0, so it is set anew after setup and
// after loading, where the mode can change.
void UpdateTextFlag(ZPX_BLOCKDATA* bd, const TInputFuncData& data) {
  SetOrClearBits(&bd->Flags, kModelTextFlag, Library.TextRectEnabled && data.TextRectMode > 0);
}

// Passes the function on from Func_out and, for a network block, sends it
// over the channel.
void PassOn(void* block, TInputFuncData& data, int32_t sendKind,
            Wv3_FuncTransferContext* context, bool overNetwork) {
  // One copy of the text serves both ways out, so the linked blocks and the channel get the same
  // function. Callers handling a text that came over the channel pass overNetwork as false, which
  // keeps it from being sent back there.
  const std::string text = data.FunctionText();
  SendFunctionText(block, kSourceOutputVar, sendKind, text.c_str(), context);
  if (overNetwork && data.Network) {
    // A connection the program could not open at loading is opened now.
    if (data.Network->Connection < 0) data.Network->Connect();
    data.Network->Send(kNetFunctionText, text.c_str(), nullptr, 0);
  }
}

void ShowVarsInTextRect(void* block, const TInputFuncData& data, const TWv3UserVarsAndFuncs& set) {
  if (!Library.TextRectEnabled) return;
  ApplyVarsToTextRect(set, block, data.TextRectMode, data.TextRectText);
}

// Each parameter this block takes or sends goes to the other stations of
// its channel: its registered name and sub-key, and its value's image.
void ZPX_CALL SendParameterOverNetwork(int32_t nameSetId, Wv3_FuncTransferParameter* parameter,
                                       int32_t flag, void* user) {
  // The user pointer is the block data handed over together with this callback, in AnswerCall and
  // in the model step.
  auto* bd = static_cast<ZPX_BLOCKDATA*>(user);
  TInputFuncData* data = Record(bd);
  // A negative Var means the parameter has no block variable, so there is no value to send.
  if (!flag || !data || !data->Network || !parameter || parameter->Var < 0) return;
  const char* name = Svc.zpxGetRegisteredUserNameA(nameSetId, parameter->NameId);
  if (!name) return;
  int32_t size = 0;
  void* copy = Svc.zpxBlockVarToMem(bd->Block, parameter->Var, 0, &size);
  if (!copy) return;
  // Name "a" with sub-key 2 becomes "a", a line break, "2" and a line break. Receive splits the
  // text the same way: the first line is the name, the second the sub-key. The value travels apart
  // from it, as the binary buffer.
  const std::string text = std::string(name) + "\r\n" + std::to_string(parameter->SubKey) + "\r\n";
  data->Network->Send(kNetParameter, text.c_str(), copy, size);
  // The image belongs to this function and is released once Send has returned. The early returns
  // above come before there is an image to release.
  Svc.zpxFree(copy);
}

const char kCompileErrorKey[] = "SemiAutoCompileError";
const char16_t kCompileErrorText[] = u"Ошибка компиляции - проверьте текст функции";

QString CompileErrorHint() {
  return LibraryText("Messages", kCompileErrorKey, 2, QString::fromUtf16(kCompileErrorText));
}

void ReportCompileError(void* block) {
  ShowBlockLibraryMessage(block, kCompileErrorKey, QString::fromUtf16(kCompileErrorText), QString(),
                          48);
}

// Takes an offered function into the record, declares its argument inputs as block variables and
// passes it on under the send kind and context that came with the offer. The order matters: the
// variables and the transfer must fit the new function before the blocks behind receive it.
int32_t AcceptOffer(ZPX_BLOCKDATA* bd, TInputFuncData& data, Wv3_AcceptFunctionData* offer) {
  data.CompileError = false;
  if (!data.Receiver.Begin(offer)) return 0;
  // From here on every way out must call Finish to match the successful Begin. The destructor does
  // this for the early return below as well as for the normal end.
  struct TFinish {
    Wv3_FunctionReceiver& Receiver;
    ~TFinish() { Receiver.Finish(); }
  } finish{data.Receiver};
  if (!AcceptTransferredText(bd->Block, offer, data.Function, nullptr)) return 0;
  TWv3UserVarsAndFuncs set;
  // A text that doesn't parse is still kept and passed on. The null set makes DeclareSourceVars
  // leave out the argument inputs and clear the transfer.
  const bool parsed = ParseFunctionText(data.FunctionText(), set);
  DeclareSourceVars(bd->Block, data, parsed ? &set : nullptr);
  // Declaring the variables has rebuilt the transfer, so during a run its connections and receiver
  // list must be made again before the function goes out.
  if (!Svc.zpxSystemInEditMode()) {
    data.Transfer.UpdateConnections(bd->Block);
    data.Transfer.BuildReceiverList(bd->Block, kSourceOutputVar);
  }
  // This happens between Begin and Finish, so an offer that comes back round a ring of blocks
  // finds the receiver still occupied with the first one.
  PassOn(bd->Block, data, data.Receiver.SendKind, data.Receiver.Context, true);
  ShowVarsInTextRect(bd->Block, data, set);
  return 0;
}

// The block draws the error picture while this holds.
bool ShowsErrorMark(const TInputFuncData& data) { return data.CompileError || data.LoopMark; }

// Answers calls from other blocks. The source query and the notice of changed constants are
// handled before the enabled test, so a disabled network block can say it is no source and still
// learns of new constants. Everything after that test is ignored while the block is disabled.
int32_t AnswerCall(ZPX_BLOCKDATA* bd, TInputFuncData& data, ZPX_FUNCTIONCALLDATA* call) {
  if (!call || call->Function == 0) return 0;
  const TTransferFunctionIds& ids = TransferFunctions;
  const int32_t f = call->Function;
  const bool enabled = Enabled(bd->Block, data);
  if (f == ids.IsFuncSource) return enabled ? 1 : 0;
  if (f == NetConstFunctions.NetConstsChanged && data.Network) {
    data.Network->ConstsChanged();
    return 1;
  }
  if (!enabled) return 0;
  if (f == ids.AcceptFunction) {
    // An accepted function clears the compile error: a picture drawn
    // before shows its mark no more.
    const bool marked = ShowsErrorMark(data);
    AcceptOffer(bd, data, static_cast<Wv3_AcceptFunctionData*>(call->Data));
    if (ShowsErrorMark(data) != marked) Svc.zpxForceBlockRedraw(bd->Block);
    return 0;
  }
  AnswerParameterCall(data.Transfer, data.ParamBusy, bd->Block, *call,
                      {kSourceOutputVar, kSourceInputVar, &SendParameterOverNetwork, bd});
  return 0;
}

// What comes over the channel: a function (kind 0) or a parameter (1).
void Receive(ZPX_BLOCKDATA* bd, TInputFuncData& data, const ZPX_NETRECEIVEDDATA* received) {
  if (!received) return;
  if (received->Id == kNetFunctionText && received->StrA) {
    const std::string text = received->StrA;
    // This must be compared before Assign replaces the old text. An identical text arriving again
    // then doesn't mark the parent as modified.
    const bool differs = text != data.FunctionText();
    data.Function.Assign(text.c_str());
    TWv3UserVarsAndFuncs set;
    const bool parsed = ParseFunctionText(text, set);
    DeclareSourceVars(bd->Block, data, parsed ? &set : nullptr);
    if (differs) Svc.zpxSetSysModifiedFlag(Svc.zpxGetParentBlock(bd->Block, nullptr), 1);
    // Suppose "A" was last passed on and "B" arrives during a run: the flag is set and the mode is
    // switched. Once "B" has been passed on and stored as LastPassedText, a second "B" takes the
    // other branch and goes out without stopping the run.
    if (!Svc.zpxSystemInEditMode() && data.FunctionText() != data.LastPassedText) {
      // Passed on at the switch to edit mode; the run then goes on.
      data.ChangedWhileRunning = true;
      Svc.zpxExecuteCommandA(5, 0, nullptr, nullptr);
      Svc.zpxExecuteCommandA(6, 0, nullptr, nullptr);
      if (Svc.zpxCalcProcessIsRunning()) Svc.zpxExecuteCommandA(0, 0, nullptr, nullptr);
    } else {
      // LastPassedText is stored before sending, so the comparison above works with the newest
      // text when the next one arrives. The false argument keeps the function off the channel it
      // came from.
      data.LastPassedText = data.FunctionText();
      PassOn(bd->Block, data, 1, nullptr, false);
    }
    return;
  }
  if (received->Id == kNetParameter && received->StrW) {
    const QStringList lines = TextToLines(QString::fromUtf16(
        reinterpret_cast<const char16_t*>(received->StrW)));
    // Both the name and the sub-key line are needed; a shorter text is dropped.
    if (lines.size() < 2) return;
    const int32_t nameId =
        Svc.zpxRegisterUserNameW(data.Transfer.NameSetId, UStrChars(lines[0]));
    // A line that is no number gives sub-key 0, as toInt does on failure.
    const int32_t subKey = lines[1].trimmed().toInt();
    // The image must be the one this block's variable makes: a value of
    // another size or type from any station of the channel is refused.
    for (const Wv3_FuncTransferParameter& p : data.Transfer.Items) {
      if (p.NameId != nameId || p.SubKey != subKey) continue;
      if (p.Var < 0) return;
      // The variable's own image is made only to learn its size and is freed at once. If it has 8
      // bytes and the received one has 4, the value is refused.
      int32_t size = 0;
      void* own = Svc.zpxBlockVarToMem(bd->Block, p.Var, 0, &size);
      if (own) Svc.zpxFree(own);
      if (!own || size != received->BufferSize || !received->Buffer) return;
      // The first entry with this name and sub-key settles the check; later ones aren't looked at.
      break;
    }
    data.Transfer.SetParameterFromMemory(bd->VarTreeData, nameId, subKey, received->Buffer,
                                         received->BufferSize);
  }
}

// The parsed set serves twice: the translation works on it, and the text rectangle is then filled
// from it. The rectangle is touched only when a text really changed and the block shows one.
void Translate(ZPX_BLOCKDATA* bd, TInputFuncData& data) {
  TWv3UserVarsAndFuncs set;
  ParseFunctionText(data.FunctionText(), set);
  const bool changed =
      TranslateFunctionBlockTexts(data.TextRectMode, data.TextRectText, set, data.Function);
  if (changed && Library.TextRectEnabled && data.TextRectMode > 0)
    ShowVarsInTextRect(bd->Block, data, set);
}

// The item appears in edit mode, on an enabled block whose Func_out has a link; otherwise there is
// nobody to send to. The choice is carried out by the menu function case of SourceModel.
void AddSendMenuItem(ZPX_BLOCKDATA* bd, const TInputFuncData& data) {
  if (!Svc.zpxSystemInEditMode() || !Enabled(bd->Block, data)) return;
  if (!FindOutputLinkOfVar(bd->Block, kSourceOutputVar, nullptr)) return;
  // The caption is looked up the first time the item is offered and then kept for the following
  // calls.
  static const QString caption = LibraryText(kTopic, "SendFunctionMenuItem", 1,
                                             QStringLiteral("Передать функцию"));
  Svc.zpxAdditionalContextMenuItemW(UStrChars(caption), 1, 0, 0);
}

}  // namespace

// Routes the program's calls to the block's record. The record is created at INIT and deleted at
// CLEANUP, and any other mode that finds no record returns 0 without doing anything.
int32_t SourceModel(bool logical, bool network, int32_t mode, ZPX_BLOCKDATA* bd, void* modeData) {
  if (!bd) return 0;
  if (mode == ZPX_BFM_INIT) {
    // AnswerCall compares call numbers with the registered ids, so registration comes before the
    // block can be asked anything.
    RegisterTransferFunctions();
    bd->BlockData = new TInputFuncData(logical, network);
    return 0;
  }
  TInputFuncData* data = Record(bd);
  if (!data) return 0;
  void* block = bd->Block;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete data;
      // With the pointer cleared, a later call finds no record instead of a deleted one.
      bd->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL:
      data->Transfer.SendChangedParameters(bd->VarTreeData, &SendParameterOverNetwork, bd);
      return 0;
    case ZPX_BFM_VARCHECK:
      // Saving writes this text as "vars", and loading compares the saved one with it to see
      // whether the variables must be rebuilt.
      data->StructureText = Utf8OrEmpty(static_cast<const char*>(modeData));
      return 0;
    case ZPX_BFM_SETUP: {
      const int32_t result = data->Network ? ShowNetworkDialog(*data) : ShowSourceWindow(bd, *data);
      if (result == 1) UpdateTextFlag(bd, *data);
      return result == 1 ? 1 : 0;
    }
    case ZPX_BFM_RESETCALC:
      data->Transfer.ResetLastValues();
      return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return AnswerCall(bd, *data, static_cast<ZPX_FUNCTIONCALLDATA*>(modeData));
    case ZPX_BFM_EDITMODE:
      // Carries out what Receive put off during the run. The flag is cleared first, so one
      // received change is passed on once.
      if (data->ChangedWhileRunning && data->Network) {
        data->ChangedWhileRunning = false;
        data->LastPassedText = data->FunctionText();
        PassOn(block, *data, 1, nullptr, false);
      }
      return 0;
    case ZPX_BFM_CALCMODE:
      if (!Enabled(block, *data)) return 0;
      // A negative Connection means the channel isn't open; it is opened before the transfers are
      // prepared.
      if (data->Network && data->Network->Connection < 0) data->Network->Connect();
      PrepareTransfersForCalculation(*data, block, kSourceOutputVar,
                                     Wv3_FunctionReceiver::TLoopReport::BlockLibrary);
      // The blocks behind this one still calculate with the function last
      // passed on: the run says that the one shown here does not compile.
      if (data->CompileError) ReportCompileError(block);
      return 0;
    case ZPX_BFM_POPUPHINT:
      // When both marks hold, the hint explains the compile error and leaves the ring unmentioned.
      if (data->CompileError)
        Svc.zpxSetHintTextW(UStrChars(CompileErrorHint()));
      else if (data->LoopMark)
        Svc.zpxSetHintTextW(UStrChars(LibraryText(
            "Messages", "SemiAutoFunctionTransferLoop", 2,
            QStringLiteral("Ошибка приема функции по связи - блоки замкнуты в кольцо"))));
      return 0;
    case ZPX_BFM_MENUFUNCTION:
      // A missing modeData counts as function 0. A function that failed to compile isn't sent by
      // hand; otherwise this is the case where a network block also sends its own text over the
      // channel.
      if (!data->CompileError &&
          (!modeData || static_cast<ZPX_MENUFUNCDATA*>(modeData)->Function == 0)) {
        data->LastPassedText = data->FunctionText();
        PassOn(block, *data, 1, nullptr, true);
      }
      return 0;
    case ZPX_BFM_CONTEXTPOPUP: {
      int32_t result = 0;
      // The help result is dropped here, unlike in the cases below, and the block's own item is
      // added after the help items.
      HandleHelpAndExampleMode(mode, bd, kTopic, &result);
      AddSendMenuItem(bd, *data);
      return 0;
    }
    case ZPX_BFM_HELP:
    case ZPX_BFM_SHOWEXAMPLE: {
      int32_t result = 0;
      HandleHelpAndExampleMode(mode, bd, kTopic, &result);
      return result;
    }
    case ZPX_BFM_AFTERLOAD:
      // The mark may come from the state text, where "error" sets it. It is then tested again by
      // compiling without messages.
      if (data->CompileError) SilentTestCompile(bd, *data);
      return 0;
    case ZPX_BFM_LEAVINGEDITMODE:
      // Only the head of a chain starts the sending. A block fed through Func_in gets its function
      // from that source and passes it on in AcceptOffer, so sending here too would repeat it. A
      // network block sends on receipt or at the switch to edit mode instead.
      if (Enabled(block, *data) && !data->Network &&
          !IsFedByFunctionSource(block, kSourceInputVar) && !data->CompileError) {
        data->LastPassedText = data->FunctionText();
        PassOn(block, *data, 0, nullptr, false);
      }
      return 0;
    case ZPX_BFM_TRANSLATE:
      Translate(bd, *data);
      return 0;
    case ZPX_BFM_SAVETXT:
      SaveSourceState(*data);
      return 0;
    case ZPX_BFM_LOADTXT: {
      const char* text = static_cast<const char*>(modeData);
      // True means the saved variables can't be relied on. The function is then written back in
      // the form the parser produces, and the variables are declared from it; an unparsed text
      // stays as loaded and leaves just the fixed variables.
      if (LoadSourceState(*data, text, block)) {
        TWv3UserVarsAndFuncs set;
        const bool parsed = ParseFunctionText(data->FunctionText(), set);
        if (parsed) {
          QStringList lines;
          set.SaveFunctionToText(0, &lines, false);
          data->Function.Assign(ListTextToUtf8(lines).c_str());
        }
        DeclareSourceVars(block, *data, parsed ? &set : nullptr);
      }
      // Loading resets the mode even for an empty text, so the flag is updated in either case.
      UpdateTextFlag(bd, *data);
      // The connection needs the settings read from the state text, so an empty text opens none.
      // If opening fails here, PassOn and the switch to calculation try again.
      if (data->Network && text && *text) data->Network->Connect();
      return 0;
    }
    case ZPX_BFM_DRAWADDITIONAL:
      if (ShowsErrorMark(*data))
        DrawStdIconCentered(static_cast<const ZPX_DRAWDATA*>(modeData), 27);
      return 0;
    case ZPX_BFM_NETDATARECEIVED:
      if (Enabled(block, *data) && data->Network)
        Receive(bd, *data, static_cast<const ZPX_NETRECEIVEDDATA*>(modeData));
      return 0;
    default:
      return 0;
  }
}

}  // namespace wv3

// The two flags count only at INIT, where the record takes them over. In later modes the record
// itself tells which kind of block it is.
WV3_EXPORT int32_t InputFunc(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::SourceModel(false, false, mode, data, modeData);
}

WV3_EXPORT int32_t InputFuncLog(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::SourceModel(true, false, mode, data, modeData);
}

WV3_EXPORT int32_t NetworkFunc(int32_t mode, ZPX_BLOCKDATA* data, void* modeData) {
  return wv3::SourceModel(false, true, mode, data, modeData);
}
