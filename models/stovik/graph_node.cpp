/*
 * Implements one node of a state graph as a model block: a number, an initial value and a current
 * value, plus the windows that edit them and the arcs. Host calls enter through GraphNode and are
 * dispatched by mode in GraphNodeCall, which creates and deletes the TGraphNode kept in BlockData.
 * Other blocks reach the node through FunctionCall, which exchanges TPositionRecord data with it.
 * The numeric values live in the block's value area, while settings shared by the graph live in
 * GlobalData; either can be absent, so most methods test for them first. Setup works on the Edited
 * copy inside GlobalData and applies it only after confirmation.
 */
#include "model_call_guard.h"
#include "graph_node.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "chain_functions.h"
#include "chain_global_data.h"
#include "chain_records.h"
#include "graph_numbering.h"
#include "ini_text_holder.h"
#include "service_table.h"
#include "service_wrappers.h"
#include "value_area.h"

namespace stovik {

// The letters must agree with the offsets and indexes in graph_node_var: S takes 1 byte, H 2 and D
// 8, so the two D values start at 6 and 14. Counted from zero they are variables 4 and 5.
const char* const kGraphNodeSignature = "{SSHHDD";

namespace {

using namespace graph_node_var;

// Form fields and properties of the setup window.
constexpr int32_t kNodeFieldReadOnly = 9, kNodeFieldUpDown = 8, kNodeFieldPaintBox = 14,
                  kNodeFieldButton = 16, kNodeFieldHidden = 13;
constexpr int32_t kNodeControlBox = 0x200, kNodeRadioBox = 0x2000, kNodeLineBelow = 256;
constexpr int32_t kNodePropValue = 0, kNodePropBox = 2, kNodePropStep = 3, kNodePropMin = 4,
                  kNodePropMax = 5, kNodePropHeight = 6;
constexpr int32_t kNodePreviewId = 30000, kNodeSettingsButtonId = 6, kNodeWidthId = 8,
                  kNodeHeightId = 9;

// A NaN on either side counts as a difference, even against another NaN, so it is passed on rather
// than taken for an unchanged value.
bool NodeValuesDiffer(double a, double b) { return a != b || std::isnan(a) || std::isnan(b); }

// The record of a position call, null when it is missing or too small.
TPositionRecord* NodeRecord(const ZPX_FUNCTIONCALLDATA* data) {
  if (!data->Data) return nullptr;
  int32_t size = 0;
  // The record begins with its own size, which is read before any other field is touched. A larger
  // record is accepted, a smaller one yields null and the call goes unanswered.
  std::memcpy(&size, data->Data, sizeof size);
  return size >= static_cast<int32_t>(sizeof(TPositionRecord))
             ? static_cast<TPositionRecord*>(data->Data)
             : nullptr;
}

// Reads back the pointer that Setup stores in the form under the same id and name; the callback
// has no other route to the graph's data.
TSubSystemGlobalData* FormGlobalData(void* form) {
  return reinterpret_cast<TSubSystemGlobalData*>(Svc.zpxGetObjectPtrCheckA(form, 4, "Global"));
}

}  // namespace

TGraphNode::~TGraphNode() {
  Refresh(false, true);
  Label.Adopt(nullptr);
}

// Returns true when the call was handled and the answer set. The outline query comes before the
// base class because an unlinked block must answer it too; the test for a nonzero function keeps a
// call with id 0 from matching a GetShape id that is itself 0.
bool TGraphNode::FunctionCall(const ZPX_FUNCTIONCALLDATA* data, int32_t* answer) {
  // The aligners ask every block at an arc's end for its outline, linked
  // to a graph or not: a block without one is a square.
  if (data && data->Function != 0 && data->Function == ChainFn.GetShape && !Closing) {
    *answer = GlobalData ? GlobalData->Draw.ArcShape() : 1;
    return true;
  }
  if (TGlobalLinkedBlock::FunctionCall(data, answer)) return true;
  const int32_t function = data->Function;
  void* area = Area();
  if (function == ChainFn.IsPosition) {
    *answer = 1;
  } else if (function == ChainFn.GetParams) {
    TPositionRecord* record = NodeRecord(data);
    if (!record) return false;
    record->Automatic = AutoNum ? 1 : 0;
    record->Number = PosNum;
    // Without a value area the number is still reported, with both values as 0.
    record->Value = area ? AreaGet<double>(area, Current) : 0;
    record->InitialValue = area ? AreaGet<double>(area, Initial) : 0;
    *answer = 1;
  } else if (function == ChainFn.SetPosNumber) {
    TPositionRecord* record = NodeRecord(data);
    if (!record) return false;
    AutoNum = record->Automatic != 0;
    PosNum = record->Number;
    // The label depends on the number, so the old text is dropped whenever the number may have
    // changed.
    Label.Adopt(nullptr);
    *answer = 1;
  } else if (function == ChainFn.SetCurrentValue) {
    if (area) {
      TPositionRecord* record = NodeRecord(data);
      if (!record) return false;
      // Ready is raised only on a change: with 0.25 stored, a call with 0.25 leaves the flag
      // alone, while 0.3 is written first and then flagged.
      if (NodeValuesDiffer(record->Value, AreaGet<double>(area, Current))) {
        AreaSet<double>(area, Current, record->Value);
        AreaSetFlag(area, Ready, true);
      }
    }
    *answer = 1;
  } else if (function == ChainFn.GlobalDataChanged) {
    Label.Adopt(nullptr);
    *answer = 1;
  } else {
    return false;
  }
  return true;
}

// Starts the node from its initial value and passes the same value to the graph under PosNum, so
// both sides begin equal.
void TGraphNode::Model() {
  void* area = Area();
  if (!GlobalData || !area) return;
  const double initial = AreaGet<double>(area, Initial);
  AreaSet<double>(area, Current, initial);
  GlobalData->SetCurrentValue(PosNum, initial);
}

void TGraphNode::ResetCalc() {
  // The shared calculation is reset only by the leader, while each block restores its own current
  // value. GlobalData is used untested here, so IsLeader must hold only for a linked block.
  if (IsLeader()) GlobalData->ResetCalc();
  if (void* area = Area()) AreaSet<double>(area, Current, AreaGet<double>(area, Initial));
}

int32_t TGraphNode::Draw(const ZPX_DRAWDATA* data) {
  if (!data) return 0;
  void* area = Area();
  if (area && GlobalData) {
    GlobalData->Draw.DrawNode(data->Left, data->Top, data->Width, data->Height, data->DoubleZoom,
                              PosNum, AreaGet<double>(area, Current), Label);
  } else {
    DrawUnlinkedNode(data->Left, data->Top, data->Width, data->Height, data->DoubleZoom);
  }
  return 0;
}

void TGraphNode::SaveText() {
  TIniTextHolder holder;
  if (!holder) return;
  // The section has to be chosen before the keys are written, since LoadText looks for them in
  // "Main".
  Svc.zpxSetObjectStrA(holder.Get(), 5, 0, "Main");
  Svc.zpxINIWriteIntA(holder.Get(), "AutoNum", AutoNum ? 1 : 0);
  Svc.zpxINIWriteIntA(holder.Get(), "PosNum", PosNum);
  SaveGlobal(holder.Get());
  holder.Commit();
}

void TGraphNode::LoadText(const char* text) {
  TIniTextHolder holder(text);
  if (!holder) return;
  Svc.zpxINIOpenSectionA(holder.Get(), "Main");
  // The present values serve as defaults, so a key missing from the text leaves its member
  // unchanged.
  AutoNum = Svc.zpxINIReadIntA(holder.Get(), "AutoNum", AutoNum ? 1 : 0) != 0;
  PosNum = Svc.zpxINIReadIntA(holder.Get(), "PosNum", PosNum);
  Label.Adopt(nullptr);
  int32_t context = 0;
  LoadGlobal(holder.Get(), &context);
  if (IsPasteContext(context)) Refresh(false, true);
}

int32_t TGraphNode::Setup() {
  if (!GlobalData) {
    Svc.zpxMessageBoxA("Внутренняя ошибка: блок не связан с данными", nullptr, 16);
    return 0;
  }
  void* form = Svc.zpxFORMCreateA(0, -1, -1, "Состояние");
  if (!form) return 0;
  bool confirmed = false;
  try {
    const int32_t sideTab = 1;
    Svc.zpxFORMEnableSidePanel(form, sideTab, -1);
    Svc.zpxFORMAddEditA(form, sideTab, kNodePreviewId, kNodeFieldPaintBox, nullptr, 100);
    Svc.zpxSetObjectInt(form, kNodePreviewId, kNodePropHeight, -1);
    // A button shows its value; without a caption it takes the whole row.
    Svc.zpxFORMAddEditA(form, sideTab, kNodeSettingsButtonId, kNodeFieldButton, nullptr, 150);
    Svc.zpxSetObjectStrA(form, kNodeSettingsButtonId, kNodePropValue, "Общие параметры...");
    // The hidden fields carry the block's size to the callback, which receives the form but not
    // the block.
    Svc.zpxFORMAddEditA(form, sideTab, kNodeWidthId, kNodeFieldHidden, nullptr, 0);
    Svc.zpxSetObjectInt(form, kNodeWidthId, kNodePropValue, BlockData->Width);
    Svc.zpxFORMAddEditA(form, sideTab, kNodeHeightId, kNodeFieldHidden, nullptr, 0);
    Svc.zpxSetObjectInt(form, kNodeHeightId, kNodePropValue, BlockData->Height);

    const int32_t mainTab = 2;
    // Shared settings are edited in a copy, so cancelling leaves the ones in use untouched. The
    // flag is cleared here and set by the callback once the settings window is confirmed.
    GlobalData->Edited.CopySettingsFrom(*GlobalData);
    GlobalData->EditedFlag = false;
    Svc.zpxSetObjectPtrA(form, 4, "Global", reinterpret_cast<intptr_t>(GlobalData));
    const bool fed = SetupAddVarEdit(form, Block(), IndexInitial, mainTab, 3,
                                     "Начальное значение", 80, kNodeLineBelow, true);
    Svc.zpxFORMAddEditA(form, mainTab, 1, kNodeFieldReadOnly | kNodeRadioBox | kNodeControlBox,
                        "Автоматический номер состояния:", 50);
    Svc.zpxSetObjectInt(form, 1, kNodePropValue, PosNum);
    // The two ticks start as opposites: automatic numbering ticks field 1, a fixed number ticks
    // field 2.
    Svc.zpxSetObjectInt(form, 1, kNodePropBox, AutoNum ? 1 : 0);
    Svc.zpxFORMAddEditA(form, mainTab, 2, kNodeFieldUpDown | kNodeRadioBox | kNodeControlBox,
                        "Фиксированный номер состояния:", 50);
    Svc.zpxSetObjectInt(form, 2, kNodePropValue, PosNum);
    Svc.zpxSetObjectStrA(form, 2, kNodePropStep, "1");
    Svc.zpxSetObjectStrA(form, 2, kNodePropMin, "0");
    Svc.zpxSetObjectStrA(form, 2, kNodePropMax, "1000");
    Svc.zpxSetObjectInt(form, 2, kNodePropBox, AutoNum ? 0 : 1);

    // A rejected number shows the same form again with the entries kept; cancelling ends the loop
    // with confirmed still false.
    while (Svc.zpxFORMShowModalServ(form, GraphNodeSetupCallback) != 0) {
      if (Svc.zpxGetObjectInt(form, 1, kNodePropBox) != 0) {
        AutoNum = true;
      } else {
        const int32_t k = Svc.zpxGetObjectInt(form, 2, kNodePropValue);
        // An unchanged number is not looked up. With PosNum 3, entering 5 is refused if another
        // block holds 5 as its fixed number.
        void* holder = k != PosNum ? GlobalData->FindFixedPosition(k) : nullptr;
        if (holder && holder != Block()) {
          char text[96];
          std::snprintf(text, sizeof text, "Фиксированная позиция %d уже есть в графе", k);
          Svc.zpxMessageBoxA(text, "Ошибка", 48);
          continue;
        }
        PosNum = k;
        AutoNum = false;
      }
      confirmed = true;
      break;
    }
    if (confirmed) {
      Label.Adopt(nullptr);
      // When the initial value is fed, the field is not read back and the defaults stay as they
      // are.
      if (!fed) {
        TStr initial(StrNew(Svc.zpxGetObjectStrA(form, 3, kNodePropValue)));
        void* area = Area();
        const bool keepCurrent = area && Svc.zpxCalcProcessNeverStarted() == 0;
        // The current value is read before the defaults are set and put back afterwards, so
        // editing the initial value does not disturb a calculation that has already been started.
        const double current = area ? AreaGet<double>(area, Current) : 0;
        Svc.zpxSetBlockVarDefValueStrA(Block(), IndexInitial, initial.Text());
        Svc.zpxSetBlockVarDefValueStrA(Block(), IndexCurrent, initial.Text());
        if (keepCurrent) AreaSet<double>(area, Current, current);
      }
      if (GlobalData->EditedFlag) RequestApply(true);
      Refresh(false, true);
    }
  } catch (...) {
    // The form is released on this path as well, before the exception travels on.
    Svc.zpxDeleteObject(form);
    throw;
  }
  Svc.zpxDeleteObject(form);
  return confirmed ? 1 : 0;
}

int32_t TGraphNode::EditArcIntensity(void* connection) {
  const double a = ArcIntensity(connection);
  void* form = Svc.zpxFORMCreateA(0, -1, -1, "Ребро");
  if (!form) return 0;
  int32_t result = 0;
  try {
    Svc.zpxFORMAddEditA(form, 0, 1, 0, "Интенсивность:", 150);
    Svc.zpxSetObjectDouble(form, 1, kNodePropValue, a);
    while (Svc.zpxFORMShowModalServ(form, nullptr) != 0) {
      const double b = Svc.zpxGetObjectDouble(form, 1, kNodePropValue);
      // Zero is accepted. A negative entry shows the message and reopens the window.
      if (std::isless(b, 0)) {
        Svc.zpxMessageBoxA("Значение интенсивности не может быть отрицательным", "Ошибка", 48);
        continue;
      }
      // Confirming an unchanged intensity still returns 1, but neither writes the arc nor
      // refreshes.
      if (NodeValuesDiffer(a, b)) {
        SetArcIntensity(connection, b);
        Refresh(false, true);
      }
      result = 1;
      break;
    }
  } catch (...) {
    Svc.zpxDeleteObject(form);
    throw;
  }
  Svc.zpxDeleteObject(form);
  return result;
}

void GraphNodeSetupCallback(void* form, ZPX_FORMSERVFUNCDATA* data) {
  if (!data) return;
  if (data->Event == 1 && data->CtrlId == kNodePreviewId) {
    const TSubSystemGlobalData* global = FormGlobalData(form);
    if (!global) return;
    // The preview draws from the edited copy and the number now in field 2, so it shows choices
    // that are not yet applied.
    TDrawSettings preview = global->Edited.Draw;
    preview.DrawPreview(data, Svc.zpxGetObjectInt(form, kNodeWidthId, kNodePropValue),
                        Svc.zpxGetObjectInt(form, kNodeHeightId, kNodePropValue), -1,
                        Svc.zpxGetObjectInt(form, 2, kNodePropValue));
  } else if (data->Event == 2 && data->CtrlId == kNodeSettingsButtonId) {
    TSubSystemGlobalData* global = FormGlobalData(form);
    if (global && global->Edited.EditSettings()) {
      global->EditedFlag = true;
      Svc.zpxCommandObject(form, 2);
    }
  } else if (data->Event == 0 && data->CtrlId == 2) {
    Svc.zpxCommandObject(form, 2);
  }
}

}  // namespace stovik

using stovik::TGraphNode;

namespace {

// Modes are split over two switches: creation and the signature check work without a node,
// everything after the null test needs one.
int32_t GraphNodeCall(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  if (!stovik::ModelCallsAllowed() || !data) return 0;
  auto* node = static_cast<TGraphNode*>(data->BlockData);
  switch (mode) {
    case ZPX_BFM_INIT:
      if (!node) new TGraphNode(data);
      return 0;
    case ZPX_BFM_VARCHECK: {
      const char* own = stovik::kGraphNodeSignature;
      // Only the beginning is compared, so a signature with further variables after these is
      // accepted with 0; a mismatch gives 2.
      return stovik::StrStartsWith(static_cast<const char*>(extra), own,
                                   static_cast<int>(std::strlen(own)))
                 ? 0
                 : 2;
    }
    default: break;
  }
  if (!node) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete node;
      // Clearing the pointer makes a later call stop at the null test instead of using the deleted
      // node, and lets a new INIT create another.
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL: node->Model(); return 0;
    case ZPX_BFM_SUPPORTSCONNSETUP: {
      // The extra argument points to a connection handle, not to the connection itself. The arc
      // can be edited only when both of its ends are found.
      void* connection = extra ? *static_cast<void**>(extra) : nullptr;
      void *source = nullptr, *target = nullptr;
      return stovik::ArcEnds(connection, &source, &target) && source && target ? 1 : 0;
    }
    case ZPX_BFM_CONNSETUP:
      return node->EditArcIntensity(extra ? *static_cast<void**>(extra) : nullptr);
    default: return node->HandleMode(mode, extra);
  }
}

}  // namespace

int32_t GraphNode(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  return stovik::GuardedModelCall<GraphNodeCall>(mode, data, extra);
}
