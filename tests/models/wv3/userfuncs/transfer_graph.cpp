/*
 * Simulates a scheme of linked blocks in memory, so that the function transfer code can run
 * against it without the real program. The constructor installs plain functions as the host's
 * services, and these find the current scheme through one global pointer. A call to a block is
 * logged with its nesting depth and then handed, by function id, to the block's own Transfer and
 * Receiver, which may call further blocks through the same services. Blocks are added first and
 * linked afterwards; SwitchToCalculation then prepares their connections, and Step sends the
 * changed parameters of one block. Variable values lie in each block's byte area, while the
 * contents of matrices are kept beside it.
 */
#include "transfer_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "userfuncs/transfer_functions.h"

namespace wv3test {

namespace {

// Set by the constructor and cleared by the destructor, so only one graph can be alive at a time.
TTransferGraph* gGraph = nullptr;

// The handle is compared with the known blocks before it is used, so a foreign or outdated pointer
// gives null and is never read through.
TGraphBlock* BlockOf(void* handle) {
  for (auto& [name, block] : gGraph->Blocks)
    if (block.get() == handle) return block.get();
  return nullptr;
}

const TGraphVar* VarOf(void* handle, int32_t index) {
  TGraphBlock* block = BlockOf(handle);
  if (!block || index < 0 || index >= static_cast<int32_t>(block->Vars.size())) return nullptr;
  return &block->Vars[static_cast<size_t>(index)];
}

// A matrix is known to the program by the address of its place in the block's area, the same
// address GraphVarBase returns. Those bytes only supply the address, as the contents are in
// Matrix.
TFakeMatrix* MatrixOf(void* handle) {
  for (auto& [name, block] : gGraph->Blocks)
    for (TGraphVar& var : block->Vars)
      if (var.Type == 'M' && block->Area.data() + var.Offset == handle) return &var.Matrix;
  return nullptr;
}

// Cuts off an element index: "k[2]" becomes "k". Without a bracket, find gives npos and the whole
// name stays.
std::string BaseName(const std::string& name) { return name.substr(0, name.find('[')); }

// --- The program's services over the graph ---

int32_t GraphRegisterFunction(const char* name) {
  // Ids start at 1. For a name already known, emplace keeps the old entry, so the prepared next id
  // is dropped and the first one returned.
  const auto next = static_cast<int32_t>(gGraph->FunctionIds.size() + 1);
  auto [it, added] = gGraph->FunctionIds.emplace(name ? name : "", next);
  return it->second;
}

// Null stands for a program that has no such counter; a test chooses this through HasCounter.
int32_t* GraphRegisterGlobalInt(const char*) {
  return gGraph->HasCounter ? &gGraph->Counter : nullptr;
}

int32_t GraphRegisterNameSet(const char*) { return 3; }

int32_t GraphRegisterName(int32_t, const char* name) { return gGraph->NameId(name ? name : ""); }

const char* GraphRegisteredName(int32_t, int32_t id) {
  for (const auto& [name, known] : gGraph->Names)
    if (known == id) return name.c_str();
  return nullptr;
}

// Keeps the part after the last dot, which is the name tests look for in Calls. Without a dot,
// npos + 1 is 0 and the name stays whole.
std::string FunctionName(int32_t id) {
  for (const auto& [name, known] : gGraph->FunctionIds)
    if (known == id) return name.substr(name.rfind('.') + 1);
  return "?";
}

int32_t CallGraphBlock(TGraphBlock* block, int32_t function, void* data);

int32_t GraphCallBlockFunction(void* handle, int32_t function, void* data) {
  TGraphBlock* block = BlockOf(handle);
  if (!block) return 0;
  // Logged before the depth rises, so a call from outside has depth 0 and a call made while it
  // runs has depth 1. A handle that is no block is answered with 0 and not logged.
  gGraph->Calls.push_back({FunctionName(function), block->Name, gGraph->Depth});
  ++gGraph->Depth;
  const int32_t answer = CallGraphBlock(block, function, data);
  --gGraph->Depth;
  return answer;
}

// The point gets the full name with any element index, but the number and type of the base
// variable. VarNameA points into varName, which must therefore live until the callback has
// returned.
void FillPoint(ZPX_POINTDESCRIPTION& point, TGraphBlock* block, const std::string& varName,
               bool source) {
  point.servSize = sizeof point;
  point.Source = source ? 1 : 0;
  point.Block = block;
  point.VarNameA = varName.c_str();
  const int32_t index = block->Var(BaseName(varName));
  point.VarNum = index;
  point.VarType = index >= 0 ? block->Vars[static_cast<size_t>(index)].Type : 0;
}

// Reports each link of the variable from either end, with the block's own point first and the far
// one second. A link to "k[2]" counts as a link of "k". A callback answering 0 stops the search,
// and the far block of that link is returned; null means all links were visited.
void* GraphEnumConnected(void* handle, int32_t varNum, int32_t flags,
                         ZPX_ENUMCONNBLOCKSCALLBACK callback, void* data) {
  EXPECT_EQ(flags, ZPX_ECB_THROUGH);
  TGraphBlock* block = BlockOf(handle);
  if (!block || varNum < 0 || varNum >= static_cast<int32_t>(block->Vars.size())) return nullptr;
  const std::string& name = block->Vars[static_cast<size_t>(varNum)].Name;
  // A copy: a callback may change the scheme's state.
  const std::vector<TTransferGraph::TLink> links = gGraph->Links;
  for (const TTransferGraph::TLink& link : links) {
    ZPX_POINTDESCRIPTION own{}, far{};
    if (link.From == block && BaseName(link.FromVar) == name) {
      FillPoint(own, link.From, link.FromVar, true);
      FillPoint(far, link.To, link.ToVar, false);
    } else if (link.To == block && BaseName(link.ToVar) == name) {
      FillPoint(own, link.To, link.ToVar, false);
      FillPoint(far, link.From, link.FromVar, true);
    } else {
      continue;
    }
    if (!callback(&own, &far, data)) return far.Block;
  }
  return nullptr;
}

struct TGraphList {
  std::vector<void*> Blocks;
  int32_t DropDeleted = 0;
};
// Owns the lists handed out as handles. They go away through GraphDeleteObject or, at the latest,
// with the graph.
std::vector<std::unique_ptr<TGraphList>> gLists;

TGraphList* ListOf(void* handle) {
  for (auto& list : gLists)
    if (list.get() == handle) return list.get();
  return nullptr;
}

void* GraphCreateList(void*, int32_t, int32_t) {
  gLists.push_back(std::make_unique<TGraphList>());
  return gLists.back().get();
}

// Returns the position of the new entry, or -1 for an unknown list or block. The same block may be
// added twice.
int32_t GraphListAdd(void* handle, void* block, int32_t) {
  TGraphList* list = ListOf(handle);
  if (!list || !BlockOf(block)) return -1;
  list->Blocks.push_back(block);
  return static_cast<int32_t>(list->Blocks.size() - 1);
}

// Command 3 empties the list. Other commands on a list are accepted without effect, and a handle
// that is no list gives 0.
int32_t GraphCommandObject(void* handle, int32_t command) {
  if (TGraphList* list = ListOf(handle)) {
    if (command == 3) list->Blocks.clear();
    return 1;
  }
  return 0;
}

void GraphSetObjectInt(void* handle, int32_t id, int32_t, int32_t value) {
  if (TGraphList* list = ListOf(handle); list && id == 0) list->DropDeleted = value;
}

// The returned pointer leads into the list's own vector, so it holds only until the list is
// changed or deleted. An empty list gives null with count 0.
void* GraphObjectArray(void* handle, int32_t id, int32_t, int32_t* count) {
  TGraphList* list = ListOf(handle);
  if (!list || id != 0 || list->Blocks.empty()) {
    if (count) *count = 0;
    return nullptr;
  }
  if (count) *count = static_cast<int32_t>(list->Blocks.size());
  return list->Blocks.data();
}

void GraphDeleteObject(void* handle) {
  // The predicate only compares addresses, so the handle can be tested here before it is known
  // whether it belongs to a list at all.
  const auto kept = std::remove_if(gLists.begin(), gLists.end(),
                                   [&](const auto& list) { return list.get() == handle; });
  if (kept == gLists.end()) {
    // Not a list: a translation object of the library's texts.
    TFakeHost::DeleteObject(handle);
    return;
  }
  gLists.erase(kept, gLists.end());
}

void* GraphGetBlockVar(void* handle, int32_t index, ZPX_VARDESCRIPTION* description) {
  const TGraphVar* var = VarOf(handle, index);
  if (!var) return nullptr;
  if (description) {
    description->Type = var->Type;
    description->NameA = var->Name.c_str();
  }
  return const_cast<TGraphVar*>(var);
}

// Add lays out the area with these sizes and the reading and writing services report them, so both
// must use this one function.
int32_t SizeOf(const TGraphVar& var) {
  switch (var.Type) {
    case 'M': return 16;
    case 'S': return 1;
    case 'I': return 4;
    default: return 8;
  }
}

void* GraphVarBase(void* handle, int32_t index, int32_t* size) {
  const TGraphVar* var = VarOf(handle, index);
  if (!var) return nullptr;
  if (size) *size = SizeOf(*var);
  return BlockOf(handle)->Area.data() + var->Offset;
}

// A null handle stands for the block named in Caller, which must exist. The length has to match
// the variable's size exactly; otherwise nothing is written and the answer is 0.
int32_t GraphVarFromMem(void* handle, int32_t index, const void* buffer, int32_t length) {
  if (!handle) handle = gGraph->Blocks.at(gGraph->Caller).get();
  int32_t size = 0;
  void* at = GraphVarBase(handle, index, &size);
  if (!at || length != size) return 0;
  std::memcpy(at, buffer, static_cast<size_t>(size));
  return 1;
}

int32_t GraphArrayAccess(void* handle, ZPX_ARRAYACCESSDATA* data) {
  TFakeMatrix* m = MatrixOf(handle);
  if (!m || !data) return 0;
  data->Exists = 1;
  data->Rows = m->Rows;
  data->Cols = m->Cols;
  data->ItemSize = m->ItemSize;
  // An empty matrix still exists, but has no data pointer. A non-null pointer leads into the
  // matrix's own storage and ends when that is resized.
  data->Data = m->Data.empty() ? nullptr : m->Data.data();
  return 1;
}

int32_t GraphElementType(void* handle) {
  TFakeMatrix* m = MatrixOf(handle);
  return m ? m->Element : 0;
}

// Copies the size, element type and data together, so the target takes the source's shape. If
// either handle is no matrix, nothing changes.
int32_t GraphCopyArray(void* destination, void* source) {
  TFakeMatrix* to = MatrixOf(destination);
  TFakeMatrix* from = MatrixOf(source);
  if (!to || !from) return 0;
  *to = *from;
  return 1;
}

int32_t GraphInEditMode() { return gGraph->EditMode ? 1 : 0; }

char* GraphDynStrCopy(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(n));
  ++gGraph->Host.LiveAllocations;
  std::memcpy(copy, text, n);
  return copy;
}

void* GraphAllocate(int32_t size) {
  // A negative count means no limit, 0 makes the allocation fail, and a positive one counts down.
  // With 2, two calls succeed and the third returns null.
  if (gGraph->AllocationsLeft == 0) return nullptr;
  if (gGraph->AllocationsLeft > 0) --gGraph->AllocationsLeft;
  ++gGraph->Host.LiveAllocations;
  return std::malloc(static_cast<size_t>(size > 0 ? size : 1));
}

// The graph itself acts as both the root and the parent of each block, so modified flags and
// broadcasts all refer to this one subsystem.
void* GraphRoot(ZPX_BLOCKDESCRIPTION*) { return gGraph; }
void* GraphParent(void*, ZPX_BLOCKDESCRIPTION*) { return gGraph; }
void GraphSetModified(void* subsystem, int32_t modified) {
  if (subsystem == gGraph && modified) ++gGraph->Modified;
}
void GraphSetSystemInt(int32_t kind, int32_t value) {
  if (kind == 2 && value == 1) ++gGraph->ChangeReports;
}

// Reaches the blocks in the order they were added and through the logged call path, so broadcasts
// show up in Calls too. The blocks' answers are ignored and the number of blocks is returned.
int32_t GraphBroadcast(void* subsystem, int32_t function, void* data, int32_t flags) {
  EXPECT_EQ(subsystem, gGraph);
  EXPECT_EQ(flags, ZPX_BROADCAST_NESTED);
  for (const std::string& name : gGraph->Order)
    GraphCallBlockFunction(gGraph->Blocks.at(name).get(), function, data);
  return static_cast<int32_t>(gGraph->Order.size());
}

// Records the name and sub key instead of changing anything, which lets a test check which block
// was told to apply which parameter.
void ZPX_CALL ApplyToBlock(int32_t, wv3::Wv3_FuncTransferParameter* parameter, int32_t flag,
                           void* user) {
  EXPECT_EQ(flag, 1);
  auto* block = static_cast<TGraphBlock*>(user);
  block->Applied.emplace_back(gGraph->NameOf(parameter->NameId), parameter->SubKey);
}

int32_t AcceptFunction(TGraphBlock* block, wv3::Wv3_AcceptFunctionData* offer) {
  if (offer) block->Offers.push_back(*offer);
  // Null means the receiver does not take the offer, and then nothing is stored or passed on. Once
  // Begin has given a text, the path must end with Finish, after any sending.
  const char* text = block->Receiver.Begin(offer);
  if (!text) return 0;
  if (block->Kind == TGraphKind::Sink) {
    block->Function = text;
  } else {
    // Adding the block's name shows the route in the text: "s" passed through the block "r"
    // arrives further on as "s+r".
    block->Function = std::string(text) + "+" + block->Name;
    // Outside edit mode the connections and then the receiver list are brought up to date before
    // the text goes on, the same order as in SwitchToCalculation.
    if (!gGraph->EditMode) {
      block->Transfer->UpdateConnections(block);
      block->Transfer->BuildReceiverList(block, block->Out);
    }
    wv3::SendFunctionText(block, block->Out, block->Receiver.SendKind, block->Function.c_str(),
                          block->Receiver.Context);
  }
  block->Receiver.Finish();
  return 0;
}

int32_t CallGraphBlock(TGraphBlock* block, int32_t function, void* data) {
  // The ids are handed out at run time by RegisterTransferFunctions, so they are compared one by
  // one and cannot be the labels of a switch.
  const wv3::TTransferFunctionIds& ids = wv3::TransferFunctions;
  wv3::Wv3_FuncTransfer& transfer = *block->Transfer;
  if (function == ids.IsFuncSource) return block->Kind != TGraphKind::Sink ? 1 : 0;
  if (function == ids.AcceptFunction)
    return AcceptFunction(block, static_cast<wv3::Wv3_AcceptFunctionData*>(data));
  if (function == ids.AcceptParameter) {
    // A parameter that comes back through a loop of links while this block is still passing it on
    // stops here. Without this the calls would go round without end.
    if (block->ParamBusy) return 0;
    auto* record = static_cast<wv3::Wv3_AcceptParameterData*>(data);
    block->ParamBusy = true;
    // A relay passes no callback, so it forwards the parameter but records nothing in Applied.
    transfer.AcceptParameter(record, block,
                             block->Kind == TGraphKind::Relay ? nullptr : &ApplyToBlock, block);
    block->ParamBusy = false;
    return 0;
  }
  if (function == ids.IsParameterTransferred) {
    if (block->Kind != TGraphKind::Sink) transfer.UpdateConnections(block);
    transfer.AnswerParameterQuery(block, static_cast<wv3::Wv3_ParamQueryData*>(data), block->In);
    return 0;
  }
  if (function == ids.CheckParamTransfer)
    return transfer.CheckParamTransfer(block, block->Out,
                                       static_cast<wv3::Wv3_CheckParamTransferData*>(data));
  return 0;
}

}  // namespace

// Compares the full name exactly and gives -1 when there is none, so callers with an element index
// must cut it off first.
int32_t TGraphBlock::Var(const std::string& name) const {
  for (size_t i = 0; i < Vars.size(); ++i)
    if (Vars[i].Name == name) return static_cast<int32_t>(i);
  return -1;
}

double TGraphBlock::Double(const std::string& name) const {
  const int32_t i = Var(name);
  double value = 0;
  // Copied byte by byte because values are not aligned: after the two one-byte variables at the
  // start, a first double lies at offset 2. An unknown name gives 0.
  if (i >= 0) std::memcpy(&value, Area.data() + Vars[static_cast<size_t>(i)].Offset, 8);
  return value;
}

TTransferGraph& Graph() { return *gGraph; }

// The user pointer must be the graph itself. Ids and block handles become names here, so a report
// can be compared as text.
void ZPX_CALL RecordGraphReport(void* user, int32_t nameId, int32_t subKey, int32_t direct,
                                void* block) {
  auto* graph = static_cast<TTransferGraph*>(user);
  graph->Reports.push_back({graph->NameOf(nameId), subKey, direct, graph->BlockName(block)});
}

TTransferGraph::TTransferGraph() {
  // Must come first, because the installed services work on gGraph as soon as they are called.
  gGraph = this;
  Host.Install("zpxRegisterFunctionA", &GraphRegisterFunction);
  Host.Install("zpxRegisterGlobalIntVarA", &GraphRegisterGlobalInt);
  Host.Install("zpxRegisterUserNameSetA", &GraphRegisterNameSet);
  Host.Install("zpxRegisterUserNameA", &GraphRegisterName);
  Host.Install("zpxGetRegisteredUserNameA", &GraphRegisteredName);
  Host.Install("zpxCallBlockFunction", &GraphCallBlockFunction);
  Host.Install("zpxEnumConnectedBlocksByVar", &GraphEnumConnected);
  Host.Install("zpxBCLCreateList", &GraphCreateList);
  Host.Install("zpxBCLAddBlock", &GraphListAdd);
  Host.Install("zpxCommandObject", &GraphCommandObject);
  Host.Install("zpxSetObjectInt", &GraphSetObjectInt);
  Host.Install("zpxGetObjectArray", &GraphObjectArray);
  Host.Install("zpxDeleteObject", &GraphDeleteObject);
  Host.Install("zpxGetBlockVar", &GraphGetBlockVar);
  Host.Install("zpxGetBlockVarBase", &GraphVarBase);
  Host.Install("zpxBlockVarFromMem", &GraphVarFromMem);
  Host.Install("zpxGetVarArrayAccessData", &GraphArrayAccess);
  Host.Install("zpxGetVarArrayElementType", &GraphElementType);
  Host.Install("zpxCopyVarArray", &GraphCopyArray);
  Host.Install("zpxSystemInEditMode", &GraphInEditMode);
  Host.Install("zpxDynStrCopyA", &GraphDynStrCopy);
  Host.Install("zpxAllocate", &GraphAllocate);
  Host.Install("zpxGetRootSystem", &GraphRoot);
  Host.Install("zpxGetParentBlock", &GraphParent);
  Host.Install("zpxSetSysModifiedFlag", &GraphSetModified);
  Host.Install("zpxSetSystemInt", &GraphSetSystemInt);
  Host.Install("zpxBroadcastFunctionCallsEx", &GraphBroadcast);
  Host.Attach();
  // Comes after Attach because the function ids are obtained through the services installed above.
  wv3::RegisterTransferFunctions();
}

TTransferGraph::~TTransferGraph() {
  // The blocks go while gGraph and the lists still exist, since the end of a Transfer may still
  // call services such as GraphDeleteObject.
  Blocks.clear();
  gLists.clear();
  gGraph = nullptr;
}

// Names must be unique, because a second block of the same name would replace the first and stand
// twice in Order. The returned reference stays valid when further blocks are added, as each block
// has its own allocation.
TGraphBlock& TTransferGraph::Add(const std::string& name, TGraphKind kind,
                                 std::vector<TGraphVar> vars) {
  auto block = std::make_unique<TGraphBlock>();
  block->Name = name;
  block->Kind = kind;
  // Start and Ready come first, as in every model block.
  block->Vars.push_back({"Start", 'S', false});
  block->Vars.push_back({"Ready", 'S', true});
  for (TGraphVar& var : vars) block->Vars.push_back(std::move(var));
  int32_t offset = 0;
  for (TGraphVar& var : block->Vars) {
    // Variables are packed without gaps: Start is at 0, Ready at 1, a double after them at 2 and
    // the next variable at 10.
    var.Offset = offset;
    offset += SizeOf(var);
  }
  block->Area.assign(static_cast<size_t>(offset), 0);
  block->Transfer = std::make_unique<wv3::Wv3_FuncTransfer>();
  // A source sends its function from "f", other blocks from "fout". A block without such a
  // variable, or without "fin", gets -1.
  block->Out = block->Var(kind == TGraphKind::Source ? "f" : "fout");
  block->In = block->Var("fin");
  Order.push_back(name);
  return *(Blocks[name] = std::move(block));
}

void TTransferGraph::Link(const std::string& from, const std::string& fromVar,
                          const std::string& to, const std::string& toVar) {
  // Both blocks must have been added before, as at throws for an unknown name. The variable names
  // are stored as given and may carry an element index.
  Links.push_back({Blocks.at(from).get(), fromVar, Blocks.at(to).get(), toVar});
}

wv3::Wv3_FuncTransferParameter& TTransferGraph::AddParameter(const std::string& block,
                                                             const std::string& name,
                                                             int32_t subKey,
                                                             const std::string& var,
                                                             const std::string& signal) {
  TGraphBlock& b = *Blocks.at(block);
  // An empty name, or one the block does not have, gives index -1 and offset 0, the form of a
  // parameter that is passed on without a variable.
  const int32_t index = var.empty() ? -1 : b.Var(var);
  const int32_t signalIndex = signal.empty() ? -1 : b.Var(signal);
  const bool matrix = index >= 0 && b.Vars[static_cast<size_t>(index)].Type == 'M';
  b.Transfer->AddItem(NameId(name), subKey, matrix, index,
                      signalIndex >= 0 ? b.Vars[static_cast<size_t>(signalIndex)].Offset : 0,
                      index >= 0 ? b.Vars[static_cast<size_t>(index)].Offset : 0);
  return b.Transfer->At(b.Transfer->Count() - 1);
}

void TTransferGraph::SwitchToCalculation() {
  // Cleared first, because AcceptFunction rebuilds the connections on its own only outside edit
  // mode, and the calls below may already lead there.
  EditMode = false;
  for (const std::string& name : Order) {
    TGraphBlock& b = *Blocks.at(name);
    b.Receiver.ReportLoop();
    b.Transfer->UpdateConnections(&b);
    b.Transfer->BuildReceiverList(&b, b.Out);
  }
}

void TTransferGraph::Step(const std::string& block) {
  TGraphBlock& b = *Blocks.at(block);
  // The offsets in the parameters refer to this area, so values and signals set with SetDouble are
  // what the transfer finds.
  b.Transfer->SendChangedParameters(b.Area.data(), nullptr, nullptr);
}

// With signal set, the variable named with an added "s" is raised as well, for example "ks" for
// "k". Both variables must exist in the block.
void TTransferGraph::SetDouble(const std::string& block, const std::string& var, double value,
                               bool signal) {
  TGraphBlock& b = *Blocks.at(block);
  std::memcpy(b.Area.data() + b.Vars[static_cast<size_t>(b.Var(var))].Offset, &value, 8);
  if (signal) b.Area[static_cast<size_t>(b.Vars[static_cast<size_t>(b.Var(var + "s"))].Offset)] = 1;
}

// Gives the same id for the same name, starting at 1. The name service uses it too, so tests and
// the transfer code share one numbering.
int32_t TTransferGraph::NameId(const std::string& name) {
  auto [it, added] = Names.emplace(name, static_cast<int32_t>(Names.size() + 1));
  return it->second;
}

std::string TTransferGraph::NameOf(int32_t id) const {
  for (const auto& [name, known] : Names)
    if (known == id) return name;
  return "?";
}

std::string TTransferGraph::BlockName(const void* handle) const {
  for (const auto& [name, block] : Blocks)
    if (block.get() == handle) return name;
  return "?";
}

// Takes the short name without its prefix and lists the blocks in call order, with a block
// repeated for each further call.
std::vector<std::string> TTransferGraph::CallsOf(const std::string& function) const {
  std::vector<std::string> blocks;
  for (const TGraphCall& call : Calls)
    if (call.Function == function) blocks.push_back(call.Block);
  return blocks;
}

// The result is 0 both when nothing was called and when no call was nested, so Calls has to be
// checked to tell the two apart.
int32_t TTransferGraph::MaxDepth() const {
  int32_t depth = 0;
  for (const TGraphCall& call : Calls) depth = std::max(depth, call.Depth);
  return depth;
}

}  // namespace wv3test
