#pragma once
// A scripted scheme for the transfer tests: blocks with named variables
// (doubles and matrices of doubles), connections from an output to an
// input, and the program's services the transfer uses, answered over it.
// Every block keeps a transfer object and a function receiver and answers
// the transfer's block functions as the library's function blocks do:
// a source sends its function, a relay passes "<text>+<name>" on, a sink
// keeps what it gets. Calls between blocks are logged with their nesting.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fake_host.h"
#include "userfuncs/func_transfer.h"
#include "userfuncs/function_receiver.h"

namespace wv3test {

// A matrix variable's cell: the address is the matrix handle.
struct TFakeMatrix {
  int32_t Rows = 0, Cols = 0;
  std::vector<double> Data;
  char Element = 'D';
  int32_t ItemSize = 8;
};

struct TGraphVar {
  TGraphVar(std::string name, char type, bool output)
      : Name(std::move(name)), Type(type), Output(output) {}
  std::string Name;
  char Type = 'D';  // 'D' double, 'M' matrix of doubles, 'S' signal, 'I' integer
  bool Output = false;
  int32_t Offset = 0;  // in the block's area
  TFakeMatrix Matrix;
};

enum class TGraphKind { Source, Relay, Sink };

struct TGraphBlock {
  std::string Name;
  TGraphKind Kind = TGraphKind::Sink;
  std::vector<TGraphVar> Vars;
  std::unique_ptr<wv3::Wv3_FuncTransfer> Transfer;
  wv3::Wv3_FunctionReceiver Receiver;
  std::string Function;
  int32_t Out = -1;  // the function output
  int32_t In = -1;   // the function input
  bool ParamBusy = false;
  // What reached the block's apply routine: (name, sub-key) per delivery.
  std::vector<std::pair<std::string, int32_t>> Applied;
  std::vector<wv3::Wv3_AcceptFunctionData> Offers;  // every offer as it came
  std::vector<uint8_t> Area;  // the values, at the variables' offsets

  int32_t Var(const std::string& name) const;
  double Double(const std::string& name) const;
};

struct TGraphCall {
  std::string Function, Block;
  int32_t Depth;
};

struct TGraphReport {
  std::string Name;
  int32_t SubKey, Direct;
  std::string Block;
};

class TTransferGraph {
 public:
  TTransferGraph();
  ~TTransferGraph();

  TGraphBlock& Add(const std::string& name, TGraphKind kind, std::vector<TGraphVar> vars);
  TGraphBlock& operator[](const std::string& name) { return *Blocks.at(name); }
  // A connection from `from`.`fromVar` (an output, "out[2]" for an element)
  // into `to`.`toVar`.
  void Link(const std::string& from, const std::string& fromVar, const std::string& to,
            const std::string& toVar);
  // A parameter of the block on its variable `var` ("" for none) with its
  // signal variable `signal` (or none).
  wv3::Wv3_FuncTransferParameter& AddParameter(const std::string& block, const std::string& name,
                                               int32_t subKey, const std::string& var,
                                               const std::string& signal = "");
  // The switch to calculation mode of every block: connections and receivers.
  void SwitchToCalculation();
  // The block's model step: its changed parameters go out.
  void Step(const std::string& block);
  void SetDouble(const std::string& block, const std::string& var, double value, bool signal);
  int32_t NameId(const std::string& name);
  std::string NameOf(int32_t id) const;
  void* Handle(const std::string& block) { return Blocks.at(block).get(); }
  std::string BlockName(const void* handle) const;
  std::vector<std::string> CallsOf(const std::string& function) const;
  int32_t MaxDepth() const;

  TFakeHost Host;
  std::map<std::string, std::unique_ptr<TGraphBlock>> Blocks;
  std::vector<std::string> Order;  // blocks in the order they were added
  struct TLink {
    TGraphBlock* From;
    std::string FromVar;
    TGraphBlock* To;
    std::string ToVar;
  };
  std::vector<TLink> Links;
  std::vector<TGraphCall> Calls;
  std::vector<TGraphReport> Reports;
  std::map<std::string, int32_t> FunctionIds;
  std::map<std::string, int32_t> Names;
  int32_t Counter = 0;
  bool HasCounter = true;
  bool EditMode = true;
  std::string Caller;  // the block whose model the program is calling
  int32_t Depth = 0;
  int32_t Modified = 0;
  int32_t ChangeReports = 0;
  // Allocations of the program's memory fail from this count on (-1 never).
  int32_t AllocationsLeft = -1;
};

TTransferGraph& Graph();
// Records a parameter source in the graph given as user data.
void ZPX_CALL RecordGraphReport(void* user, int32_t nameId, int32_t subKey, int32_t direct,
                                void* block);

}  // namespace wv3test
