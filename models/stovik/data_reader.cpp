/*
 * Runs the data reader block: it keeps the block's variables equal to a fixed table and fills its
 * outputs with results from the graph's leader. Results arrive either as a function call from the
 * leader or by a request made at the end of the variable check, and both go through TakeCalcData.
 * For the leader to find it, each reader enters itself in a list in the subsystem's shared data
 * and leaves it on destruction. Busy marks the time when the block is changing its own structure,
 * since that change leads back into the variable check.
 */
#include "model_call_guard.h"
#include "data_reader.h"

#include <cstring>

#include "chain_functions.h"
#include "chain_global_data.h"
#include "chain_records.h"
#include "ini_text_holder.h"
#include "service_table.h"
#include "var_tables.h"

namespace stovik {

namespace {

// The outputs' names in the table, in the order of the output slots, and
// their captions in the setup window.
struct TDataReaderField {
  const char* Name;
  const char* Caption;
  int32_t Flags;
};
constexpr int32_t kReaderReadOnlyBox = 0x209, kReaderLineBelow = 0x100;
const TDataReaderField kDataReaderFields[kDataReaderOutputs] = {
    {"A", "Матрица коэффициентов (интенсивностей):", kReaderReadOnlyBox},
    {"p", "Массив вероятностей состояний:", kReaderReadOnlyBox},
    {"tp", "Массив [время, вероятности]:", kReaderReadOnlyBox},
    {"Calc", "Массив состояния расчета:", kReaderReadOnlyBox | kReaderLineBelow},
    {"tstart", "Время начала переходного процесса:", kReaderReadOnlyBox},
    {"tend", "Время конца переходного процесса:", kReaderReadOnlyBox},
    {"tdur", "Длительность переходного процесса:", kReaderReadOnlyBox},
};
constexpr int32_t kReaderPropValue = 0, kReaderPropBox = 2;

// The table is shared by the readers of the library, so its offsets are computed once, on the
// first use.
TVarDescr* LaidOutDataGetTable() {
  static bool laidOut = false;
  TVarDescr* table = DataGetVarTable();
  if (!laidOut) {
    VarTableLayout(table, 0, 0);
    laidOut = true;
  }
  return table;
}

}  // namespace

TDataGet::TDataGet(ZPX_BLOCKDATA* blockData) : TGlobalLinkedBlock(blockData) {
  const TVarDescr* table = LaidOutDataGetTable();
  for (int32_t k = 0; k < kDataReaderOutputs; ++k) {
    Outputs[k].Row = VarTableFind(table, kDataReaderFields[k].Name);
    // In the table each output's ready signal stands in the row just before the output itself.
    Outputs[k].ReadyRow = Outputs[k].Row - 1;
  }
  if (!GlobalData) return;
  // The first reader of a subsystem creates the list and later ones join it. A block without
  // shared data stays out and only maintains its variables.
  if (!GlobalData->DataReaders) {
    GlobalData->DataReaders = Svc.zpxBCLCreateList(nullptr, 0, 0);
    if (GlobalData->DataReaders) Svc.zpxSetObjectInt(GlobalData->DataReaders, 0, 0, 1);
  }
  if (GlobalData->DataReaders) Svc.zpxBCLAddBlock(GlobalData->DataReaders, Block(), 1);
}

TDataGet::~TDataGet() {
  // While the shared data is being unloaded the list is left alone, as it belongs to what is being
  // taken down.
  if (GlobalData && GlobalData->DataReaders && !GlobalDataArray().Unloading)
    Svc.zpxBCLRemoveBlock(GlobalData->DataReaders, Block());
}

bool TDataGet::FunctionCall(const ZPX_FUNCTIONCALLDATA* data, int32_t* answer) {
  // The base class goes first and may consume the call. Only the update call is added here, and it
  // is answered with 1 whatever was copied.
  if (TGlobalLinkedBlock::FunctionCall(data, answer)) return true;
  if (data->Function != ChainFn.CalcDataUpdate) return false;
  TakeCalcData(data->Data);
  *answer = 1;
  return true;
}

void TDataGet::TakeCalcData(const void* record) {
  ApplyCalcData(record, Block(), BlockData->VarTreeData, Outputs, GlobalData != nullptr);
}

int32_t TDataGet::CheckVars(const char* signature) {
  TVarDescr* table = LaidOutDataGetTable();
  // This is the nested check caused by zpxVSApplyToBlock. It only compares the signature; changing
  // the structure again from here would recurse.
  if (Busy) return VarTableMatches(table, signature) ? 0 : 1;
  void* editor = Svc.zpxVSCreateEditor();
  if (!editor) return 0;
  // With the automatic connections: the structure goes back whole.
  Svc.zpxVSCreateFromBlock(editor, Block(), 1);
  if (VarTableApply(editor, table)) {
    Busy = true;
    int32_t error = 0;
    Svc.zpxVSApplyToBlock(editor, Block(), &error);
    Busy = false;
  }
  // Read back from the editor rather than from the table, because which outputs exist is the
  // user's choice. Bit 2 is the one Setup writes for a ticked output.
  for (TDataReaderOutput& output : Outputs)
    output.Present = output.Row >= 0 && (Svc.zpxGetObjectInt(editor, 12, output.Row) & 2) != 0;
  Svc.zpxDeleteObject(editor);
  if (GlobalData) {
    // An output that has just appeared has no value yet, so the current results are fetched at
    // once instead of waiting for the leader's next update. The size goes in before the fill
    // because a receiver refuses a record that is too small.
    TCalcDataRecord record;
    std::memset(&record, 0, sizeof record);
    record.Size = static_cast<int32_t>(sizeof record);
    GlobalData->FillCalcData(&record, kAllCalcData);
    TakeCalcData(&record);
  }
  return 0;
}

// Shows one line per output, with the table row serving as the control's id, so form, table and
// block variables share one index. Returns 1 when confirmed. Cancelling leaves the variables and
// the Present marks as they were.
int32_t TDataGet::Setup() {
  void* form = Svc.zpxFORMCreateA(0, -1, -1, "Выходные переменные расчета");
  if (!form) return 0;
  bool confirmed = false;
  try {
    for (int32_t k = 0; k < kDataReaderOutputs; ++k) {
      const TDataReaderOutput& output = Outputs[k];
      const TDataReaderField& field = kDataReaderFields[k];
      Svc.zpxFORMAddEditA(form, 0, output.Row, field.Flags, field.Caption, 150);
      ZPX_VARDESCRIPTION description;
      std::memset(&description, 0, sizeof description);
      description.servSize = 104;
      const bool known = Svc.zpxGetBlockVar(Block(), output.Row, &description) != nullptr;
      // A name the user has given the variable is shown in place of the table's name.
      Svc.zpxSetObjectStrA(form, output.Row, kReaderPropValue,
                           known && description.NameA ? description.NameA : field.Name);
      Svc.zpxSetObjectInt(form, output.Row, kReaderPropBox, output.Present ? 1 : 0);
    }
    confirmed = Svc.zpxFORMShowModalServ(form, nullptr) != 0;
    if (confirmed) {
      const TVarDescr* table = LaidOutDataGetTable();
      void* editor = Svc.zpxVSCreateEditor();
      if (editor) {
        // The editor starts from the block's present structure, so only the output flags change
        // and the rest goes back as it was.
        Svc.zpxVSCreateFromBlock(editor, Block(), 1);
        for (TDataReaderOutput& output : Outputs) {
          output.Present = Svc.zpxGetObjectInt(form, output.Row, kReaderPropBox) != 0;
          VarTableSetFlags(editor, &table[output.Row], output.Present ? 2 : 0);
        }
        Busy = true;
        int32_t error = 0;
        Svc.zpxVSApplyToBlock(editor, Block(), &error);
        Busy = false;
        Svc.zpxDeleteObject(editor);
      }
    }
  } catch (...) {
    // Left set, Busy would reduce later variable checks to a bare comparison.
    Busy = false;
    Svc.zpxDeleteObject(form);
    throw;
  }
  Svc.zpxDeleteObject(form);
  return confirmed ? 1 : 0;
}

void TDataGet::SaveText() {
  TIniTextHolder holder;
  if (!holder) return;
  SaveGlobal(holder.Get());
  holder.Commit();
}

void TDataGet::LoadText(const char* text) {
  TIniTextHolder holder(text);
  if (holder) LoadGlobal(holder.Get(), nullptr);
}

}  // namespace stovik

using stovik::TDataGet;

namespace {

int32_t DataGetCall(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  if (!stovik::ModelCallsAllowed() || !data) return 0;
  auto* reader = static_cast<TDataGet*>(data->BlockData);
  if (mode == ZPX_BFM_INIT) {
    if (!reader) new TDataGet(data);
    return 0;
  }
  // Apart from init, no mode can be served without the object.
  if (!reader) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete reader;
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_VARCHECK: return reader->CheckVars(static_cast<const char*>(extra));
    default: return reader->HandleMode(mode, extra);
  }
}

}  // namespace

int32_t DataGet(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  return stovik::GuardedModelCall<DataGetCall>(mode, data, extra);
}
