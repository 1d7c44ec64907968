#pragma once
// A small stand-in for the program: fake service functions that record
// what the library asks of them, handed to the library's binding through a
// resolver, so that its helpers run without the program.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "service_api/zpx_model_api.h"

struct FakeMessage {
  std::string Text, Caption;
  int32_t Flags;
};

// An ini holder, a dialog description or a variable-set editor.
struct FakeObject {
  enum Kind { IniHolder, Form, VarEditor, BlockList } ObjectKind;
  // Every fake object is known to the fake program, which frees what a
  // scheme left behind when the next test starts, as the program sweeps a
  // scheme's objects when it unloads.
  explicit FakeObject(Kind kind);
  ~FakeObject();
  FakeObject(const FakeObject&) = delete;
  FakeObject& operator=(const FakeObject&) = delete;
  // Ini holder: the section being written, lines written in order, the
  // text handed on, and the sections of a given text.
  std::string Section;
  std::vector<std::string> Written;
  bool HandedOn = false;
  std::map<std::string, std::map<std::string, std::string>> Sections;
  std::string OpenSection;
  // Dialog description: inputs in the order added, values by (id, prop).
  struct Field {
    int32_t Tab, Id, Flags, Width;
    std::string Caption;
  };
  std::vector<Field> Fields;
  std::vector<std::pair<int32_t, std::string>> Tabs;
  std::map<std::pair<int32_t, int32_t>, int32_t> Ints;
  std::map<std::pair<int32_t, int32_t>, std::string> Strs;
  std::map<std::pair<int32_t, int32_t>, double> Doubles;
  // Variable-set editor.
  struct Var {
    std::string Name;
    char Letter;
    int32_t Flags, Depth;
  };
  std::vector<Var> Vars;
  std::vector<std::pair<std::string, std::string>> AutoConns;
  std::vector<std::string> Log;
  // Dialog description: named pointers.
  std::map<std::string, intptr_t> Pointers;
  // Block list: the blocks, a removed one null.
  std::vector<void*> ListBlocks;
};

// A block of the fake scheme: its dimensions and the shape it answers.
struct FakeBlock {
  int32_t X = 0, Y = 0, Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t Shape = 1;
  bool HasDimensions = true;
};

// A connection: its points (block or free) and lines.
struct FakeConn {
  void* Parent = nullptr;
  struct Point {
    FakeBlock* Block;  // null: a free point
    int32_t X, Y;      // relative to the block's position when attached
    char VarType = 0;  // type letter of the block's variable
    bool Source = false;
  };
  std::vector<Point> Points;
  struct Line {
    int32_t Type, P1, P2, Dx1, Dy1, Dx2, Dy2;
  };
  std::vector<Line> Lines;
  std::vector<std::string> Undo;
  bool Active = true;
  // The extended parameter "Value": type letter (0 none) and values.
  char ValueType = 0;
  int32_t ValueInt = 0, ValueFlags = 0;
  double ValueDouble = 0;
  std::string ValueText;
  // The connection's text and whether it is shown.
  std::string Text;
  bool TextShown = false;
};

struct FakeHostState {
  std::set<std::string> Missing;
  std::vector<FakeMessage> Messages;
  std::vector<std::pair<int32_t, int32_t>> Reports;
  int IncompatibleCalls = 0;
  std::map<std::string, int32_t> RegisteredFunctions;
  std::vector<std::string> Calls;  // other calls, in order
  std::vector<FakeBlock*> Blocks;
  std::vector<FakeConn*> Conns;
  std::vector<std::string> MuoOps;
  int MuoCreated = 0;
  int ModifiedMarks = 0, Invalidations = 0;
  int ShapeFunction = 77;
  // Drawing and text measuring: width per character and line height, at
  // the font height set last.
  int32_t FontHeight = 0;
  std::vector<int32_t> FontHeights;
  double CharWidthPerHeight = 0.5;
  // Menu items.
  std::vector<std::string> MenuCalls;
  // Connected-blocks call: the record last sent.
  std::vector<char> SentRecord;
  int32_t SentFunction = 0, SentVar = 0, SentFlags = 0;
  // Every connected-blocks call: (function, variable index).
  std::vector<std::pair<int32_t, int32_t>> ConnectedCalls;
  // The last ini holder deleted: its section, lines and whether its text
  // was handed on.
  std::string IniSection;
  std::vector<std::string> IniWritten;
  bool IniHandedOn = false;
  // Connections at block inputs: (block, variable index).
  std::vector<std::pair<void*, int32_t>> InputLinks;
  // Block function calls other than the shape: answered by this hook
  // when set (block, function, record), else 0.
  std::function<int32_t(void*, int32_t, void*)> BlockFunction;
  // Dynamic variables by name: a subscription to a name present here sees
  // its value; links are kept until the state is reset.
  std::map<std::string, double> DynVars;
  std::vector<std::unique_ptr<ZPX_DYNVARLINK>> DynLinks;
  int Unsubscribed = 0, Notifications = 0;
  // The calculation and what models asked of it.
  bool CalcRunning = false;
  int StopCalls = 0, OutputActivations = 0;
  // The block zpxFindDataSourceBlock answers for every variable.
  void* DataSource = nullptr;
  // Dialogs: the answer of every modal show (1 OK, 0 Cancel), a hook that
  // fills the controls before it returns, and the shows counted.
  int32_t FormAnswer = 0;
  std::function<void(FakeObject*)> OnShowModal;
  int FormsShown = 0;
  std::vector<std::string> FormCaptions;
  // The transfer operation zpxGetSystemInt(2) gives, the full block name
  // given (none when empty), queued commands (code and first text).
  int32_t TransferOperation = 0;
  std::string FullBlockName;
  std::vector<std::pair<int32_t, std::string>> Commands;
  std::vector<std::string> ProviderCalls;
  // Drawing: the calls in order ("Brush 0 1 16777215", "Ellipse 0 0 10 10"
  // ...) and the editing mode the program reports.
  std::vector<std::string> Drawing;
  bool EditMode = false;
  // Dialog commands and side panels ("command 2", "side panel 1 -1").
  std::vector<std::string> FormCalls;
  // Model blocks of the subsystem in block order (zpxEnumBlocks and
  // broadcasts), and full names by block (FullBlockName otherwise).
  std::vector<void*> ModelBlocks;
  std::map<void*, std::string> BlockNames;
  // Queued commands with every argument: code, value, both texts.
  struct Command {
    int32_t Code, Value;
    std::string Text1, Text2;
  };
  std::vector<Command> CommandDetails;
  // Dynamic variables created: owner (0 the block, 1 the subsystem), name
  // and type, and the matrix cells of their values.
  struct CreatedVar {
    int32_t Owner;
    std::string Name, Type;
    ZPX_DYNVARLINK* Link;
  };
  std::vector<CreatedVar> CreatedVars;
  std::vector<std::unique_ptr<char[]>> DynCells;
  int ContentSubscriptions = 0;
  // Block structures the variable-set editors read and write, and the
  // applications counted; a hook runs on each application.
  std::map<void*, std::vector<FakeObject::Var>> BlockVars;
  int StructureApplications = 0;
  std::function<void(void*)> OnApplyStructure;
  bool CalcNeverStarted = true;
  // Default texts set: (block, variable index, text).
  std::vector<std::tuple<void*, int32_t, std::string>> DefaultTexts;
  std::function<void(void*, int32_t, const char*)> OnDefaultText;
  std::vector<std::string> Broadcasts;
  // Blocks have no parent subsystem (a block of the root's level).
  bool NoParent = false;
};

extern FakeHostState Host;

// Resets the recording state and binds the library to the fake host; the
// names in `missing` are not found.
void BindLibraryToFakeHost(const std::set<std::string>& missing = {});
void* FakeHostResolve(const char* name, void* context);

FakeObject* FakeIniHolderWithText(const std::string& text);
FakeObject* AsFake(void* handle);
