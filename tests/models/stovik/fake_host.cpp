/*
 * Plays the program that hosts the library: services are answered from plain structures in memory,
 * and many calls are written to logs that the tests read. BindLibraryToFakeHost frees what an
 * earlier test left, replaces the global Host and attaches the library, which looks services up by
 * name through FakeHostResolve and the kFakeServices table. After that the library's calls land in
 * the Fake functions, which take their answers from fields and callbacks a test has set in Host.
 * Handles are untyped pointers to FakeObject, FakeBlock or FakeConn, or to a part of Host itself.
 * Heap objects are tracked in a live set, and matrix cells hold a pointer to a malloc buffer.
 */
#include "fake_host.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include "service_table.h"

// The one state shared by the fakes and the tests. Binding assigns a new value to it, so pointers
// and handles into its containers do not survive a binding.
FakeHostState Host;

namespace {

// Turns null into an empty text, because building a std::string from a null pointer is undefined.
std::string Str(const char* text) { return text ? text : ""; }

// The cast checks nothing, so the handle must really come from a FakeBlock; null passes through as
// null.
FakeBlock* BlockOf(void* handle) { return static_cast<FakeBlock*>(handle); }
FakeConn* ConnOf(void* handle) { return static_cast<FakeConn*>(handle); }

// ------------------------------------------------------------ version, misc

int32_t FakeServiceVersion() { return 0x02000014; }
uint64_t FakeReportVersion(int32_t version, int32_t date) {
  Host.Reports.push_back({version, date});
  return 0;
}
void FakeIncompatibleDll() { ++Host.IncompatibleCalls; }
// Answers 1 at once instead of showing a window, so a test never waits for a user.
int32_t FakeMessageBoxA(const char* text, const char* caption, int32_t flags) {
  Host.Messages.push_back({Str(text), Str(caption), flags});
  return 1;
}
// Counterpart of the texts this fake hands out from malloc, such as those of FakeDtoAA and
// FakeCreateFullBlockNameStringA. Those must therefore not come from new.
void FakeFree(void* pointer) { std::free(pointer); }
int32_t FakeGetHugeDouble(double* value) {
  *value = std::numeric_limits<double>::infinity();
  return 1;
}
// Null and "?" both read as infinity, the same value FakeGetHugeDouble reports. Other texts go
// through strtod, so a text without a number gives 0 and "nan" gives a NaN.
void FakeAtoDA(const char* text, double* value) {
  if (!text || std::strcmp(text, "?") == 0) {
    *value = std::numeric_limits<double>::infinity();
    return;
  }
  *value = std::strtod(text, nullptr);
}
// Within one binding a name keeps its id. After a reset the map is empty and the counter is not:
// if "a" and "b" got 100 and 101, "a" gets 102 when it is registered again.
int32_t FakeRegisterFunctionA(const char* name) {
  auto found = Host.RegisteredFunctions.find(Str(name));
  if (found != Host.RegisteredFunctions.end()) return found->second;
  // Ids stay unique for the whole run: the library keeps the ids it got
  // while the fake program's state is reset between tests.
  static int32_t nextFunctionId = 100;
  const int32_t id = nextFunctionId++;
  Host.RegisteredFunctions[Str(name)] = id;
  return id;
}
// The shape query is answered from the block itself, and the rest goes to the test's BlockFunction
// callback. With no callback set the answer is 0.
int32_t FakeCallBlockFunction(void* block, int32_t function, void* data) {
  Host.Calls.push_back("CallBlockFunction");
  if (function == Host.ShapeFunction && block) return BlockOf(block)->Shape;
  return Host.BlockFunction ? Host.BlockFunction(block, function, data) : 0;
}
int32_t FakeCallConnectedBlocksFunction(void* block, int32_t varIndex, int32_t flags,
                                        int32_t function, void* data) {
  // The record's first four bytes are taken as its size in bytes, and that many are copied, since
  // the caller's record may be gone when the test looks at it. Null data leaves an empty copy.
  int32_t size = 0;
  if (data) std::memcpy(&size, data, 4);
  Host.SentRecord.assign(static_cast<char*>(data), static_cast<char*>(data) + size);
  Host.ConnectedCalls.push_back({function, varIndex});
  Host.SentFunction = function;
  Host.SentVar = varIndex;
  Host.SentFlags = flags;
  return 5;
}

// ------------------------------------------------------------------ objects

std::set<FakeObject*>& LiveFakeObjects() {
  // Built on first use, so it exists even when a FakeObject is constructed during another file's
  // static initialisation.
  static std::set<FakeObject*> live;
  return live;
}
// The destructor erases the object from this set, so the loop takes the first element anew each
// time; an iterator kept across the delete would be invalid. The set also holds objects that live
// on a test's stack, so this must not run while one of them exists.
void SweepLiveFakeObjects() {
  while (!LiveFakeObjects().empty()) delete *LiveFakeObjects().begin();
}

void FakeDeleteObject(void* object) {
  Host.Calls.push_back("DeleteObject");
  // The handle from FakeMUOCreate is the address of this vector and no FakeObject. It has to be
  // recognised before the cast and must not be deleted.
  if (object == &Host.MuoOps) {
    Host.MuoOps.push_back("delete");
    return;
  }
  FakeObject* o = AsFake(object);
  if (o->ObjectKind == FakeObject::BlockList) Host.Calls.push_back("DeleteList");
  // The holder disappears below, so what was written to it is copied to Host, where a test can
  // still read it.
  if (o->ObjectKind == FakeObject::IniHolder) {
    Host.IniSection = o->Section;
    Host.IniWritten = o->Written;
    Host.IniHandedOn = o->HandedOn;
  }
  delete o;
}
// Command 7 marks an ini holder as handed on. For a variable editor, 8 removes the variable and 9
// the automatic connection at index `a`; the call is logged even when the index is out of range
// and nothing is removed. The answer is 1 in all cases.
int32_t FakeCommandObjectEx(void* object, int32_t command, intptr_t a, intptr_t b) {
  FakeObject* o = AsFake(object);
  if (o->ObjectKind == FakeObject::IniHolder && command == 7) {
    o->HandedOn = true;
    return 1;
  }
  if (o->ObjectKind == FakeObject::VarEditor) {
    o->Log.push_back("command " + std::to_string(command) + " " + std::to_string(a));
    if (command == 8 && a >= 0 && a < static_cast<int>(o->Vars.size())) {
      o->Vars.erase(o->Vars.begin() + a);
    } else if (command == 9 && a >= 0 && a < static_cast<int>(o->AutoConns.size())) {
      o->AutoConns.erase(o->AutoConns.begin() + a);
    }
  }
  return 1;
}
// Editors and block lists compute their answers from their contents: flags of a variable under 12,
// and the number of automatic connections or listed blocks under 1. Otherwise the value stored for
// id and index is returned, or 0 when none was set.
int32_t FakeGetObjectInt(void* object, int32_t id, int32_t index) {
  FakeObject* o = AsFake(object);
  if (o->ObjectKind == FakeObject::VarEditor) {
    if (id == 12) return index >= 0 && index < static_cast<int>(o->Vars.size()) ? o->Vars[index].Flags : 0;
    return id == 1 ? static_cast<int32_t>(o->AutoConns.size()) : 0;
  }
  if (o->ObjectKind == FakeObject::BlockList && id == 1) return static_cast<int32_t>(o->ListBlocks.size());
  auto found = o->Ints.find({id, index});
  return found == o->Ints.end() ? 0 : found->second;
}
void FakeSetObjectInt(void* object, int32_t id, int32_t index, int32_t value) {
  AsFake(object)->Ints[{id, index}] = value;
}
// The pointer refers to the text kept inside the object, so it holds only until that entry is
// changed or removed. Null means there is no such entry.
const char* FakeGetObjectStrA(void* object, int32_t id, int32_t index) {
  FakeObject* o = AsFake(object);
  if (o->ObjectKind == FakeObject::VarEditor) {
    if (id == 4 && index >= 0 && index < static_cast<int>(o->AutoConns.size())) {
      return o->AutoConns[index].first.c_str();
    }
    return nullptr;
  }
  auto found = o->Strs.find({id, index});
  return found == o->Strs.end() ? nullptr : found->second.c_str();
}
// Adds the text to the sections the object already has. A line is split at its first '=', so
// "a=b=c" gives key "a" with value "b=c", and a repeated key keeps the last value. Lines before a
// header go to the section with an empty name, and lines with neither form are skipped.
void ParseIniText(FakeObject* o, const std::string& text) {
  std::string section;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      // Naming the section creates it, so FakeINIOpenSectionA finds it even if no key follows.
      o->Sections[section];
    } else if (auto eq = line.find('='); eq != std::string::npos) {
      o->Sections[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
}
// On an ini holder id 5 names the section for later writes and id 1 loads a whole text; other ids
// are ignored there. Other objects just store the text for FakeGetObjectStrA.
void FakeSetObjectStrA(void* object, int32_t id, int32_t index, const char* text) {
  FakeObject* o = AsFake(object);
  if (o->ObjectKind == FakeObject::IniHolder) {
    if (id == 5) o->Section = Str(text);
    if (id == 1) ParseIniText(o, Str(text));
    return;
  }
  o->Strs[{id, index}] = Str(text);
}
void FakeSetObjectDouble(void* object, int32_t id, int32_t index, double value) {
  AsFake(object)->Doubles[{id, index}] = value;
}

// ------------------------------------------------------- variable-set editor

int32_t FakeVSGetVarParamsA(void* set, int32_t index, const char** name, char* typeLetter,
                            const char** structName, int32_t* flags, int32_t* arrayDepth,
                            const char** remark) {
  FakeObject* o = AsFake(set);
  // A 0 for an index outside the list lets a caller walk the variables until it fails. Each output
  // is optional. The structure name and the remark are not filled in, and the name points into the
  // editor, so it is valid only until its variables change.
  if (index < 0 || index >= static_cast<int>(o->Vars.size())) return 0;
  const FakeObject::Var& v = o->Vars[index];
  if (name) *name = v.Name.c_str();
  if (typeLetter) *typeLetter = v.Letter;
  if (flags) *flags = v.Flags;
  if (arrayDepth) *arrayDepth = v.Depth;
  return 1;
}
// Names are compared exactly, and the first pair wins if a variable was added twice. The returned
// text belongs to the editor.
const char* FakeVSFindAutoConnA(void* set, const char* varName) {
  for (const auto& pair : AsFake(set)->AutoConns) {
    if (pair.first == Str(varName)) return pair.second.c_str();
  }
  return nullptr;
}
int32_t FakeVSAddVarA(void* set, int32_t index, const char* name, char typeLetter,
                      const char* structName, int32_t flags, int32_t arrayDepth,
                      const char* defaultValue) {
  FakeObject* o = AsFake(set);
  o->Log.push_back("add " + Str(name) + " " + std::to_string(flags));
  // An index past the end appends: with three variables, index 10 becomes 3. The insertion moves
  // later variables up by one, so indexes read before it are out of date.
  if (index > static_cast<int>(o->Vars.size())) index = static_cast<int>(o->Vars.size());
  o->Vars.insert(o->Vars.begin() + index, {Str(name), typeLetter, flags, arrayDepth});
  return 1;
}
int32_t FakeVSAddAutoConnA(void* set, const char* varName, const char* target) {
  AsFake(set)->AutoConns.push_back({Str(varName), Str(target)});
  return 1;
}
int32_t FakeVSSetVarFlags(void* set, int32_t index, int32_t mask, int32_t flags) {
  FakeObject* o = AsFake(set);
  if (index < 0 || index >= static_cast<int>(o->Vars.size())) return 0;
  // Only the bits in the mask change. With flags 5, mask 3 and new flags 2 the result is (5 & ~3)
  // | (2 & 3) = 6.
  o->Vars[index].Flags = (o->Vars[index].Flags & ~mask) | (flags & mask);
  return 1;
}
int32_t FakeResizeVarArray(void* matrix, int32_t rows, int32_t cols, int32_t keep,
                           ZPX_ARRAYACCESSDATA* data) {
  Host.Calls.push_back("ResizeVarArray " + std::to_string(rows) + "x" + std::to_string(cols));
  // A negative row count fails before the cell is touched, so the old matrix stays. The attempt is
  // in the log all the same.
  if (rows < 0) return 0;
  // The buffer is two 32-bit counts followed by the doubles, 8 + 48 = 56 bytes for 2 × 3. calloc
  // makes the values zero. The old contents are not carried over whatever `keep` says, and `data`
  // is not filled in.
  char* buffer = static_cast<char*>(std::calloc(1, 8 + 8 * static_cast<size_t>(rows * cols)));
  std::memcpy(buffer, &rows, 4);
  std::memcpy(buffer + 4, &cols, 4);
  char* old;
  // The cell may lie at any offset in a block's packed area, such as 20, so its pointer is moved
  // with memcpy and not read through a cast.
  std::memcpy(&old, matrix, sizeof old);
  std::free(old);
  std::memcpy(matrix, &buffer, sizeof buffer);
  return 1;
}

// ------------------------------------------------------------- arc geometry

int32_t FakeGetBlockDimensions(void* block, ZPX_BLOCKDIMENSIONS* d, int32_t) {
  FakeBlock* b = BlockOf(block);
  // A null block or one without dimensions fails and leaves the caller's structure as it was.
  if (!b || !b->HasDimensions) return 0;
  d->BlockX = b->X;
  d->BlockY = b->Y;
  d->Left = b->Left;
  d->Top = b->Top;
  d->Width = b->Width;
  d->Height = b->Height;
  return 1;
}
int32_t FakeGetConnDescription(void* connection, ZPX_CONNDESCRIPTION* d) {
  FakeConn* c = ConnOf(connection);
  if (!c) return 0;
  d->Parent = c->Parent;
  d->Active = c->Active ? 1 : 0;
  d->NumPoints = static_cast<int32_t>(c->Points.size());
  return 1;
}
int32_t FakeGetPointDescription(void* connection, int32_t point, ZPX_POINTDESCRIPTION* d) {
  FakeConn* c = ConnOf(connection);
  if (point < 0 || point >= static_cast<int>(c->Points.size())) return 0;
  const FakeConn::Point& p = c->Points[point];
  // The type tells a point attached to a block, 2, from a free one, 1. The coordinates of an
  // attached point are relative to the block's position, as FakeSetPointPosition stores them.
  d->PointType = p.Block ? 2 : 1;
  d->Block = p.Block;
  d->VarType = p.VarType;
  d->Source = p.Source ? 1 : 0;
  d->x = p.X;
  d->y = p.Y;
  return 1;
}
int32_t FakeFindNextConnectedLine(void* connection, int32_t point, int32_t firstLine,
                                  ZPX_LINEDESCRIPTION* d, int32_t* otherPoint) {
  FakeConn* c = ConnOf(connection);
  // The search includes `firstLine` itself, so a caller goes on with the returned index plus one
  // until it gets -1. A line matches at either end, and `otherPoint` receives the opposite one:
  // for a line from 2 to 5, asking for point 5 gives 2.
  for (size_t i = static_cast<size_t>(firstLine); i < c->Lines.size(); ++i) {
    const FakeConn::Line& l = c->Lines[i];
    if (l.P1 != point && l.P2 != point) continue;
    d->LineType = l.Type;
    d->nPoint1 = l.P1;
    d->nPoint2 = l.P2;
    d->dx1 = l.Dx1;
    d->dy1 = l.Dy1;
    d->dx2 = l.Dx2;
    d->dy2 = l.Dy2;
    *otherPoint = l.P1 == point ? l.P2 : l.P1;
    return static_cast<int32_t>(i);
  }
  return -1;
}
int32_t FakeSetPointPosition(void* connection, int32_t point, int32_t x, int32_t y, int32_t) {
  FakeConn::Point& p = ConnOf(connection)->Points[point];
  // The position comes in scheme coordinates and is stored relative to the block for an attached
  // point: x 130 with the block at 100 is kept as 30. A move to the same place returns 0, so a
  // caller can tell whether anything changed. The point index must be valid.
  const int32_t rx = p.Block ? x - p.Block->X : x, ry = p.Block ? y - p.Block->Y : y;
  if (rx == p.X && ry == p.Y) return 0;
  p.X = rx;
  p.Y = ry;
  return 1;
}
void FakeSetSysModifiedFlag(void*, int32_t) { ++Host.ModifiedMarks; }
void FakeInvalidateSystemWindows(void*, int32_t) { ++Host.Invalidations; }
void* FakeGetBlockLink(void* block, void* connection, int32_t inputs, int32_t outputs,
                       ZPX_POINTDESCRIPTION* description) {
  // Each handle is the address of an entry in Host.InputLinks. Passing the last handle continues
  // behind it and null starts from the beginning, so the vector must not grow during a walk. Of
  // the description only the variable index is set.
  if (inputs && !outputs) {  // input links by variable index
    bool passed = connection == nullptr;
    for (size_t i = 0; i < Host.InputLinks.size(); ++i) {
      void* handle = &Host.InputLinks[i];
      if (!passed) {
        passed = handle == connection;
        continue;
      }
      if (Host.InputLinks[i].first != block) continue;
      if (description) description->VarNum = Host.InputLinks[i].second;
      return handle;
    }
    return nullptr;
  }
  // Here the walk goes over whole connections. One with several points on the block is returned
  // once, described by its first matching point. When only outputs are asked for, a point must
  // also be a source; otherwise a point of either direction matches.
  bool passed = connection == nullptr;
  for (FakeConn* c : Host.Conns) {
    if (!passed) {
      passed = c == connection;
      continue;
    }
    for (const auto& p : c->Points) {
      if (p.Block != block || (outputs && !inputs && !p.Source)) continue;
      if (description) {
        description->VarType = p.VarType;
        description->Source = p.Source ? 1 : 0;
        description->Owner = c;
      }
      return c;
    }
  }
  return nullptr;
}
// Host's address serves as a parent handle that is merely not null. The description is not filled
// in.
void* FakeGetParentBlock(void*, ZPX_BLOCKDESCRIPTION*) { return Host.NoParent ? nullptr : &Host; }
void* FakeGetFirstConn(void*, int32_t, ZPX_CONNDESCRIPTION*) {
  return Host.Conns.empty() ? nullptr : Host.Conns.front();
}
// Finds the current connection by searching, so both the last one and an unknown one end the walk
// with null.
void* FakeGetNextConn(void* connection, int32_t, ZPX_CONNDESCRIPTION*) {
  for (size_t i = 0; i + 1 < Host.Conns.size(); ++i) {
    if (Host.Conns[i] == connection) return Host.Conns[i + 1];
  }
  return nullptr;
}
// The log itself is the handle. FakeDeleteObject knows this address and adds "delete" instead of
// freeing it, which puts the end of the operation in the same list as its steps.
void* FakeMUOCreate() {
  ++Host.MuoCreated;
  return &Host.MuoOps;
}
void FakeMUOConnOp(void*, int32_t code, void*, intptr_t) {
  Host.MuoOps.push_back("conn " + std::to_string(code));
}
void FakeMUOBlockOp(void*, int32_t code, void*, intptr_t) {
  Host.MuoOps.push_back("block " + std::to_string(code));
}

// ------------------------------------------------------- drawing and menus

void FakeXGSetFontA(uint32_t parts, const char* face, int32_t height, uint32_t colour, int32_t,
                    int32_t, int32_t, int32_t, int32_t, int32_t) {
  // A call with no part bits is recorded as a complete font, and bit 0x40 changes the height
  // alone. Only the second kind sets Host.FontHeight, on which the text measuring relies, so
  // heights tried while fitting a text appear in FontHeights and not in Drawing.
  if (parts == 0) {
    Host.Drawing.push_back("Font " + Str(face) + " " + std::to_string(height) + " " +
                           std::to_string(colour));
  }
  if (parts & 0x40) {
    Host.FontHeight = height;
    Host.FontHeights.push_back(height);
  }
}
// Sizes follow the last height set through bit 0x40. The width counts bytes and is cut to a whole
// number: at a ratio of 0.5 and height 15, "S3" is 15 wide and "S10" is 22.
void FakeXGGetTextSizeA(const char* text, int32_t* width, int32_t* height) {
  *width = static_cast<int32_t>(Host.CharWidthPerHeight * Host.FontHeight * std::strlen(text));
  *height = Host.FontHeight;
}
int32_t FakeXGGetStdIconSize(int32_t code, int32_t* width, int32_t* height) {
  // Only icon 3 exists. Other codes fail and leave both outputs unset.
  if (code != 3) return 0;
  *width = 16;
  *height = 11;
  return 1;
}
void FakeXGDrawStdIcon(int32_t x, int32_t y, int32_t code) {
  Host.Calls.push_back("icon " + std::to_string(x) + "," + std::to_string(y) + " " +
                       std::to_string(code));
}
// The returned handle is just a non-null address. The later menu calls ignore it, so the log does
// not tell items apart.
void* FakeRegisterMenuItemA(const char* caption, int32_t options, int32_t key, int32_t shift,
                            int32_t data1, int32_t data2) {
  Host.MenuCalls.push_back("register " + Str(caption) + " " + std::to_string(options) + " " +
                           std::to_string(key) + " " + std::to_string(shift) + " " +
                           std::to_string(data1) + " " + std::to_string(data2));
  return &Host.MenuCalls;
}
int32_t FakeChangeMenuItemA(void*, const char* caption, int32_t options, int32_t key, int32_t shift,
                            int32_t data1, int32_t data2) {
  Host.MenuCalls.push_back("change " + Str(caption) + " " + std::to_string(options) + " " +
                           std::to_string(key) + " " + std::to_string(shift) + " " +
                           std::to_string(data1) + " " + std::to_string(data2));
  return 1;
}
void FakeUnregisterMenuItem(void*) { Host.MenuCalls.push_back("unregister"); }
void FakeSetMenuItemOptions(void*, int32_t options) {
  Host.MenuCalls.push_back("options " + std::to_string(options));
}

// ------------------------------------------------- dynamic variables, vars

// A matrix variable's value goes with the variable, as in the program.
void FreeCreatedMatrix(ZPX_DYNVARLINK* link) {
  // Only types beginning with 'M' hold a pointer to a buffer in their cell; for other types the
  // bytes are plain values and must not be freed.
  if (!link || !link->Data || !link->VarTypeA || link->VarTypeA[0] != 'M') return;
  char* buffer;
  std::memcpy(&buffer, link->Data, sizeof buffer);
  std::free(buffer);
  // With the pointer cleared, a second call for the same variable frees null, which does nothing.
  buffer = nullptr;
  std::memcpy(link->Data, &buffer, sizeof buffer);
}
int32_t FakeDeleteDVByLink(ZPX_DYNVARLINK* link) {
  Host.Calls.push_back("DeleteDVByLink");
  FreeCreatedMatrix(link);
  // The link's memory stays in Host.DynLinks until the next binding. Clearing it here marks the
  // variable as deleted for the tests and keeps the next binding from visiting it again.
  for (auto& created : Host.CreatedVars)
    if (created.Link == link) created.Link = nullptr;
  return 1;
}
intptr_t FakeCreateAndSubscribeDVA(int32_t owner, const char* name, const char* typeText,
                                   int32_t, const char*) {
  Host.Calls.push_back("CreateAndSubscribe " + Str(name) + " " + Str(typeText));
  // Link, value cell and texts are separate allocations owned by Host. Their addresses stay the
  // same when the vectors grow, so the library can keep the link until the next binding.
  auto link = std::make_unique<ZPX_DYNVARLINK>();
  std::memset(link.get(), 0, sizeof(ZPX_DYNVARLINK));
  Host.DynCells.push_back(std::make_unique<char[]>(16));
  std::memset(Host.DynCells.back().get(), 0, 16);
  link->Data = Host.DynCells.back().get();
  // Both texts share one buffer, each with its own terminator: "p" and "M" take 1 + 1 + 2 = 4
  // bytes, with the type starting at offset 2.
  Host.DynCells.push_back(std::make_unique<char[]>(Str(name).size() + Str(typeText).size() + 2));
  char* texts = Host.DynCells.back().get();
  std::strcpy(texts, Str(name).c_str());
  std::strcpy(texts + Str(name).size() + 1, Str(typeText).c_str());
  link->VarNameA = texts;
  link->VarTypeA = texts + Str(name).size() + 1;
  Host.DynLinks.push_back(std::move(link));
  Host.CreatedVars.push_back({owner, Str(name), Str(typeText), Host.DynLinks.back().get()});
  return reinterpret_cast<intptr_t>(Host.DynLinks.back().get());
}
// A single value stands behind every block and index. It lies outside Host, so a write through the
// returned pointer outlives the next binding.
double FakeVarValue = 2.5;
void* FakeGetBlockVar(void*, int32_t, ZPX_VARDESCRIPTION* d) {
  d->Type = 'D';
  return &FakeVarValue;
}
void* FakeGetBlockVarBase(void*, int32_t, int32_t*) { return &FakeVarValue; }
char* FakeGetBlockVarDefValueStrA(void*, int32_t, int32_t*) {
  // The text comes from malloc, terminator included, because the receiver gives it back through
  // zpxFree.
  char* text = static_cast<char*>(std::malloc(5));
  std::memcpy(text, "0.75", 5);
  return text;
}

// ------------------------------------------------------------------- forms

void FakeFORMAddTabA(void* form, int32_t tabId, const char* caption) {
  AsFake(form)->Tabs.push_back({tabId, Str(caption)});
}
void FakeFORMAddEditA(void* form, int32_t tabId, int32_t id, int32_t flags, const char* caption,
                      int32_t width) {
  AsFake(form)->Fields.push_back({tabId, id, flags, width, Str(caption)});
}

// ---------------------------------------------------------------- ini texts

void* FakeINICreateTextHolder(int32_t) { return new FakeObject(FakeObject::IniHolder); }
// Reading uses OpenSection and writing uses Section, so the two can differ on one holder. If the
// section does not exist, the one opened before stays open.
int32_t FakeINIOpenSectionA(void* holder, const char* section) {
  FakeObject* o = AsFake(holder);
  if (!o->Sections.count(Str(section))) return 0;
  o->OpenSection = Str(section);
  return 1;
}
void FakeINIWriteIntA(void* holder, const char* key, int32_t value) {
  FakeObject* o = AsFake(holder);
  // The ordered list lets a test check the sequence of keys, repeats included, while the section
  // map lets the same holder be read back.
  o->Written.push_back(Str(key) + "=" + std::to_string(value));
  o->Sections[o->Section][Str(key)] = std::to_string(value);
}
void FakeINIWriteStringA(void* holder, const char* key, const char* value) {
  FakeObject* o = AsFake(holder);
  o->Written.push_back(Str(key) + "=" + Str(value));
  o->Sections[o->Section][Str(key)] = Str(value);
}
int32_t FakeINIReadIntA(void* holder, const char* key, int32_t defaultValue) {
  FakeObject* o = AsFake(holder);
  auto& section = o->Sections[o->OpenSection];
  auto found = section.find(Str(key));
  // The default is used only when the key is missing. A present value that is not a number reads
  // as 0 through atoi.
  return found == section.end() ? defaultValue : std::atoi(found->second.c_str());
}
const char* FakeINIReadStringA(void* holder, const char* key, const char* defaultValue,
                               int32_t*) {
  FakeObject* o = AsFake(holder);
  auto& section = o->Sections[o->OpenSection];
  auto found = section.find(Str(key));
  // The result is either the holder's own text or the caller's default pointer, so the caller must
  // not free it.
  return found == section.end() ? defaultValue : found->second.c_str();
}

// ------------------------------------------- dynamic variables, calculation

ZPX_DYNVARLINK* FakeNewDynLink(const char* name) {
  auto link = std::make_unique<ZPX_DYNVARLINK>();
  std::memset(link.get(), 0, sizeof(ZPX_DYNVARLINK));
  auto found = Host.DynVars.find(Str(name));
  // Data points at the test's value in Host.DynVars, so a later change there is seen through the
  // link. An unknown name still gets a link, with Data left null.
  if (found != Host.DynVars.end()) link->Data = &found->second;
  Host.DynLinks.push_back(std::move(link));
  return Host.DynLinks.back().get();
}
intptr_t FakeSubscribeToDynamicVarA(int32_t, const char* name, const char*, int32_t) {
  return reinterpret_cast<intptr_t>(FakeNewDynLink(name));
}
// Only counts. The link remains owned by Host, so a pointer to it stays valid until the next
// binding.
void FakeUnsubscribeFromDynamicVar(ZPX_DYNVARLINK*) { ++Host.Unsubscribed; }
void FakeNotifyDynVarSubscribers(ZPX_DYNVARLINK*) { ++Host.Notifications; }
int32_t FakeCalcProcessIsRunning() { return Host.CalcRunning ? 1 : 0; }
void FakeStopCalc() { ++Host.StopCalls; }
void* FakeFindDataSourceBlock(void*, int32_t, ZPX_POINTDESCRIPTION*) { return Host.DataSource; }
void FakeActivateOutputConnections(void*, int32_t) { ++Host.OutputActivations; }

// ------------------------------------------------------ dialogs and commands

void* FakeFORMCreateA(int32_t, int32_t, int32_t, const char* caption) {
  Host.FormCaptions.push_back(Str(caption));
  return new FakeObject(FakeObject::Form);
}
int32_t FakeFORMShowModalServ(void* form, ZPX_FORMSERVFUNC service) {
  ++Host.FormsShown;
  if (service) {
    // The service function is called once with a zeroed record, as if the window had just opened,
    // and before OnShowModal plays the user. Changes made by OnShowModal do not reach the service
    // function by themselves.
    ZPX_FORMSERVFUNCDATA data;
    std::memset(&data, 0, sizeof data);
    service(form, &data);
  }
  if (Host.OnShowModal) Host.OnShowModal(AsFake(form));
  return Host.FormAnswer;
}
int32_t FakeGetSystemInt(int32_t kind) { return kind == 2 ? Host.TransferOperation : 0; }
char* FakeCreateFullBlockNameStringA(void* block, int32_t*) {
  // A name set for this block comes before the common one. An empty name, from either source, is
  // answered with null.
  auto named = Host.BlockNames.find(block);
  const std::string& name = named != Host.BlockNames.end() ? named->second : Host.FullBlockName;
  if (name.empty()) return nullptr;
  char* copy = static_cast<char*>(std::malloc(name.size() + 1));
  std::memcpy(copy, name.c_str(), name.size() + 1);
  return copy;
}
void FakeExecuteCommandA(int32_t code, int32_t value, const char* text1, const char* text2) {
  // The command is kept twice: complete in CommandDetails, and as code and first text in Commands
  // for shorter checks.
  Host.CommandDetails.push_back({code, value, Str(text1), Str(text2)});
  Host.Commands.push_back({code, Str(text1)});
}
int32_t FakeRegisterFuncProvider(int32_t function, int32_t own) {
  Host.ProviderCalls.push_back("provide " + std::to_string(function) + " " + std::to_string(own));
  return 1;
}
int32_t FakeUnregisterFuncProvider(int32_t function) {
  Host.ProviderCalls.push_back("unprovide " + std::to_string(function));
  return 1;
}
ZPX_FUNCPROVIDERLINK* FakeSubscribeToFuncProviderSameSystem(int32_t function) {
  Host.ProviderCalls.push_back("subscribe " + std::to_string(function));
  // One zeroed link answers for every function. Being static, it is never null and stays valid
  // across bindings.
  static ZPX_FUNCPROVIDERLINK link{};
  return &link;
}
void FakeUnsubscribeFromFuncProvider(int32_t function) {
  Host.ProviderCalls.push_back("unsubscribe " + std::to_string(function));
}

// ------------------------------------------------------------------ drawing

std::string FakeJoin(std::initializer_list<long long> values) {
  // Each number brings its own leading space, so a call name can be put directly in front: "Pen"
  // with 0, 0, 3 becomes "Pen 0 0 3". The wide type takes signed coordinates as well as unsigned
  // 32-bit colours without changing their value.
  std::string text;
  for (long long v : values) text += " " + std::to_string(v);
  return text;
}
int32_t FakeSystemInEditMode() { return Host.EditMode ? 1 : 0; }
void FakeXGSetBrushStyle(uint32_t parts, int32_t style, uint32_t color) {
  Host.Drawing.push_back("Brush" + FakeJoin({parts, style, color}));
}
void FakeXGSetPenStyle(uint32_t parts, int32_t style, int32_t width, uint32_t color, int32_t mode) {
  Host.Drawing.push_back("Pen" + FakeJoin({parts, style, width, color, mode}));
}
void FakeXGEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Host.Drawing.push_back("Ellipse" + FakeJoin({x1, y1, x2, y2}));
}
void FakeXGRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Host.Drawing.push_back("Rectangle" + FakeJoin({x1, y1, x2, y2}));
}
void FakeXGMoveTo(int32_t x, int32_t y) { Host.Drawing.push_back("MoveTo" + FakeJoin({x, y})); }
void FakeXGLineTo(int32_t x, int32_t y) { Host.Drawing.push_back("LineTo" + FakeJoin({x, y})); }
void FakeXGTextOutA(int32_t x, int32_t y, const char* text) {
  // The text comes last, after one space, so it may contain spaces itself.
  Host.Drawing.push_back("Text" + FakeJoin({x, y}) + " " + Str(text));
}

void FakeFORMEnableSidePanel(void*, int32_t tab, int32_t width) {
  Host.FormCalls.push_back("side panel " + std::to_string(tab) + " " + std::to_string(width));
}
int32_t FakeCommandObject(void*, int32_t command) {
  Host.FormCalls.push_back("command " + std::to_string(command));
  return 1;
}

// Matrix cells of the fake: a pointer to [rows][cols][doubles].
int32_t FakeCompareVarArray(void* matrix, void* other, double) {
  Host.Calls.push_back("CompareVarArray");
  char *a, *b;
  std::memcpy(&a, matrix, sizeof a);
  std::memcpy(&b, other, sizeof b);
  // An empty cell equals only another empty cell; a 0 × 0 matrix has a buffer and counts as
  // different from it.
  if (!a || !b) return a == b ? 1 : 0;
  int32_t ra, ca, rb, cb;
  std::memcpy(&ra, a, 4);
  std::memcpy(&ca, a + 4, 4);
  std::memcpy(&rb, b, 4);
  std::memcpy(&cb, b + 4, 4);
  // Values are compared byte by byte and the tolerance is ignored. The smallest difference counts,
  // 0.0 differs from -0.0, and a NaN equals one with the same bits.
  return ra == rb && ca == cb && std::memcmp(a + 8, b + 8, 8 * static_cast<size_t>(ra * ca)) == 0
             ? 1
             : 0;
}
int32_t FakeCopyVarArray(void* destination, void* source) {
  Host.Calls.push_back("CopyVarArray");
  char* b;
  std::memcpy(&b, source, sizeof b);
  int32_t rows = 0, cols = 0;
  if (b) {
    std::memcpy(&rows, b, 4);
    std::memcpy(&cols, b + 4, 4);
  }
  // The resize logs its own call as well, so one copy leaves two entries in Host.Calls. An empty
  // source turns the destination into a 0 × 0 matrix with a buffer, not into an empty cell.
  FakeResizeVarArray(destination, rows, cols, 0, nullptr);
  char* a;
  std::memcpy(&a, destination, sizeof a);
  if (b) std::memcpy(a + 8, b + 8, 8 * static_cast<size_t>(rows * cols));
  return 1;
}

// ------------------------------------------------ block lists and the graph

void* FakeBCLCreateList(void*, int32_t, int32_t) { return new FakeObject(FakeObject::BlockList); }
int32_t FakeBCLAddBlock(void* list, void* block, int32_t unique) {
  auto& blocks = AsFake(list)->ListBlocks;
  // With `unique` set, a block already listed is not added again and its present index is
  // returned. Otherwise a block can be listed twice.
  for (size_t i = 0; unique && i < blocks.size(); ++i)
    if (blocks[i] == block) return static_cast<int32_t>(i);
  blocks.push_back(block);
  return static_cast<int32_t>(blocks.size()) - 1;
}
int32_t FakeBCLRemoveBlock(void* list, void* block) {
  auto& blocks = AsFake(list)->ListBlocks;
  bool found = false;
  for (void*& entry : blocks)
    if (entry == block) {
      // The entry is cleared and not erased, so the other blocks keep their indexes. Removing B
      // from A, B, C leaves A, null, C; removing C then also drops the trailing null and leaves
      // just A.
      entry = nullptr;
      found = true;
    }
  while (!blocks.empty() && !blocks.back()) blocks.pop_back();
  return found ? 1 : 0;
}
void* FakeGetObjectArray(void* object, int32_t, int32_t, int32_t* count) {
  auto& blocks = AsFake(object)->ListBlocks;
  if (count) *count = static_cast<int32_t>(blocks.size());
  // This is the list's own storage, valid until the list is changed. The count includes null
  // entries left by removed blocks, so a caller must skip them.
  return blocks.empty() ? nullptr : blocks.data();
}
void* FakeEnumBlocks(void*, int32_t, int32_t, ZPX_ENUMBLOCKSCALLBACK callback, void* data) {
  // The walk uses a copy, so a callback may add or remove model blocks without disturbing it. A
  // callback result of 0 stops the walk and makes that block the answer.
  const std::vector<void*> blocks = Host.ModelBlocks;
  for (void* block : blocks)
    if (callback(block, data) == 0) return block;
  return nullptr;
}
int32_t FakeBroadcastFunctionCallsEx(void*, int32_t function, void* data, int32_t) {
  Host.Broadcasts.push_back("broadcast " + std::to_string(function));
  const std::vector<void*> blocks = Host.ModelBlocks;
  for (void* block : blocks)
    if (Host.BlockFunction) Host.BlockFunction(block, function, data);
  // Counts the blocks of the model and not the answers, so the number is the same when no
  // BlockFunction is set.
  return static_cast<int32_t>(blocks.size());
}
// All names share one id, and the two functions below ignore it: a connection holds a single extra
// value.
int32_t FakeRegisterConnExtParamNameA(const char*) { return 7; }
int32_t FakeGetConnExtParamByIdExA(void* connection, int32_t, int32_t* intValue,
                                   double* doubleValue, const char** text, int32_t* flags) {
  FakeConn* c = ConnOf(connection);
  // A type of 0 means no value was set; the call then fails and writes no output. Each output may
  // be null if the caller does not need it.
  if (!c || !c->ValueType) return 0;
  if (intValue) *intValue = c->ValueInt;
  if (doubleValue) *doubleValue = c->ValueDouble;
  if (text) *text = c->ValueText.c_str();
  if (flags) *flags = c->ValueFlags;
  return c->ValueType;
}
int32_t FakeSetConnExtParamByIdExA(void* connection, int32_t, int32_t type, int32_t intValue,
                                   double doubleValue, const char* text, int32_t flags) {
  FakeConn* c = ConnOf(connection);
  c->ValueType = static_cast<char>(type);
  c->ValueInt = intValue;
  c->ValueDouble = doubleValue;
  c->ValueText = Str(text);
  c->ValueFlags = flags;
  return 1;
}
int32_t FakeSetConnTextA(void* connection, int32_t, const char* text, int32_t, int32_t show,
                         int32_t, int32_t) {
  ConnOf(connection)->Text = Str(text);
  ConnOf(connection)->TextShown = show != 0;
  return 1;
}
char* FakeDtoAA(double value, int32_t, int32_t*) {
  char buffer[64];
  // Fifteen significant digits hide the binary rounding, so 0.1 is written "0.1" and not as a long
  // fraction.
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  char* copy = static_cast<char*>(std::malloc(std::strlen(buffer) + 1));
  std::strcpy(copy, buffer);
  return copy;
}
// The counter goes up here and down on leaving, so it is back at 0 when every subscription has
// been matched.
void FakeSubscribeToContentChange(int32_t) { ++Host.ContentSubscriptions; }
void FakeUnsubscribeFromContentChange() { --Host.ContentSubscriptions; }
void FakeOpenSystemWindow(void*) { Host.Calls.push_back("OpenSystemWindow"); }
void* FakeVSCreateEditor() { return new FakeObject(FakeObject::VarEditor); }
void FakeVSCreateFromBlock(void* set, void* block, int32_t) {
  // The editor works on a copy; the block's variables change only when FakeVSApplyToBlock writes
  // them back. A block not seen before starts with an empty list.
  AsFake(set)->Vars = Host.BlockVars[block];
}
int32_t FakeVSApplyToBlock(void* set, void* block, int32_t* error) {
  Host.BlockVars[block] = AsFake(set)->Vars;
  ++Host.StructureApplications;
  if (error) *error = 0;
  // The callback runs after the new structure is stored, because a test uses it to check the block
  // again from within this call, and that check has to see the new variables.
  if (Host.OnApplyStructure) Host.OnApplyStructure(block);
  return 1;
}
void FakeSetObjectPtrA(void* object, int32_t, const char* text, intptr_t value) {
  AsFake(object)->Pointers[Str(text)] = value;
}
intptr_t FakeGetObjectPtrCheckA(void* object, int32_t, const char* text) {
  auto& pointers = AsFake(object)->Pointers;
  auto found = pointers.find(Str(text));
  return found == pointers.end() ? 0 : found->second;
}
int32_t FakeCalcProcessNeverStarted() { return Host.CalcNeverStarted ? 1 : 0; }
int32_t FakeSetBlockVarDefValueStrA(void* block, int32_t index, const char* text) {
  Host.DefaultTexts.emplace_back(block, index, Str(text));
  // The callback comes after the recording, so a test can react to the change as the program would
  // while the entry is already in the list.
  if (Host.OnDefaultText) Host.OnDefaultText(block, index, text);
  return 1;
}
double FakeGetObjectDouble(void* object, int32_t id, int32_t index) {
  auto& doubles = AsFake(object)->Doubles;
  auto found = doubles.find({id, index});
  return found == doubles.end() ? 0 : found->second;
}

struct FakeEntry {
  const char* Name;
  void* Function;
};

// The assertion makes the build fail when a fake's signature differs from the declared service;
// the cast to void* that follows would otherwise hide this until the call. The lambda is there
// because an assertion cannot stand inside an expression. The same argument gives the entry its
// name, so name and type check cannot drift apart.
#define FAKE(name, fake)                                                        \
  FakeEntry{#name, [] {                                                        \
              static_assert(std::is_same_v<decltype(&fake), decltype(&::name)>); \
              return reinterpret_cast<void*>(&fake);                           \
            }()}

// A service the library looks up must have an entry here, or FakeHostResolve reports it as not
// exported. A new fake takes effect only once it is listed.
const FakeEntry kFakeServices[] = {
    FAKE(zpxServiceVersion, FakeServiceVersion),
    FAKE(zpxReportVersion, FakeReportVersion),
    FAKE(zpxIncompatibleDll, FakeIncompatibleDll),
    FAKE(zpxMessageBoxA, FakeMessageBoxA),
    FAKE(zpxFree, FakeFree),
    FAKE(zpxGetHugeDouble, FakeGetHugeDouble),
    FAKE(zpxAtoDA, FakeAtoDA),
    FAKE(zpxRegisterFunctionA, FakeRegisterFunctionA),
    FAKE(zpxCallBlockFunction, FakeCallBlockFunction),
    FAKE(zpxCallConnectedBlocksFunction, FakeCallConnectedBlocksFunction),
    FAKE(zpxDeleteObject, FakeDeleteObject),
    FAKE(zpxCommandObjectEx, FakeCommandObjectEx),
    FAKE(zpxGetObjectInt, FakeGetObjectInt),
    FAKE(zpxSetObjectInt, FakeSetObjectInt),
    FAKE(zpxGetObjectStrA, FakeGetObjectStrA),
    FAKE(zpxSetObjectStrA, FakeSetObjectStrA),
    FAKE(zpxSetObjectDouble, FakeSetObjectDouble),
    FAKE(zpxVSGetVarParamsA, FakeVSGetVarParamsA),
    FAKE(zpxVSFindAutoConnA, FakeVSFindAutoConnA),
    FAKE(zpxVSAddVarA, FakeVSAddVarA),
    FAKE(zpxVSAddAutoConnA, FakeVSAddAutoConnA),
    FAKE(zpxVSSetVarFlags, FakeVSSetVarFlags),
    FAKE(zpxResizeVarArray, FakeResizeVarArray),
    FAKE(zpxGetBlockDimensions, FakeGetBlockDimensions),
    FAKE(zpxGetConnDescription, FakeGetConnDescription),
    FAKE(zpxGetPointDescription, FakeGetPointDescription),
    FAKE(zpxFindNextConnectedLine, FakeFindNextConnectedLine),
    FAKE(zpxSetPointPosition, FakeSetPointPosition),
    FAKE(zpxSetSysModifiedFlag, FakeSetSysModifiedFlag),
    FAKE(zpxInvalidateSystemWindows, FakeInvalidateSystemWindows),
    FAKE(zpxGetBlockLink, FakeGetBlockLink),
    FAKE(zpxGetParentBlock, FakeGetParentBlock),
    FAKE(zpxGetFirstConn, FakeGetFirstConn),
    FAKE(zpxGetNextConn, FakeGetNextConn),
    FAKE(zpxMUOCreate, FakeMUOCreate),
    FAKE(zpxMUOConnOp, FakeMUOConnOp),
    FAKE(zpxMUOBlockOp, FakeMUOBlockOp),
    FAKE(zpxXGSetFontA, FakeXGSetFontA),
    FAKE(zpxXGGetTextSizeA, FakeXGGetTextSizeA),
    FAKE(zpxXGGetStdIconSize, FakeXGGetStdIconSize),
    FAKE(zpxXGDrawStdIcon, FakeXGDrawStdIcon),
    FAKE(zpxRegisterMenuItemA, FakeRegisterMenuItemA),
    FAKE(zpxChangeMenuItemA, FakeChangeMenuItemA),
    FAKE(zpxUnregisterMenuItem, FakeUnregisterMenuItem),
    FAKE(zpxSetMenuItemOptions, FakeSetMenuItemOptions),
    FAKE(zpxDeleteDVByLink, FakeDeleteDVByLink),
    FAKE(zpxCreateAndSubscribeDVA, FakeCreateAndSubscribeDVA),
    FAKE(zpxGetBlockVar, FakeGetBlockVar),
    FAKE(zpxGetBlockVarBase, FakeGetBlockVarBase),
    FAKE(zpxGetBlockVarDefValueStrA, FakeGetBlockVarDefValueStrA),
    FAKE(zpxFORMAddTabA, FakeFORMAddTabA),
    FAKE(zpxFORMAddEditA, FakeFORMAddEditA),
    FAKE(zpxINICreateTextHolder, FakeINICreateTextHolder),
    FAKE(zpxINIOpenSectionA, FakeINIOpenSectionA),
    FAKE(zpxINIWriteIntA, FakeINIWriteIntA),
    FAKE(zpxINIWriteStringA, FakeINIWriteStringA),
    FAKE(zpxINIReadIntA, FakeINIReadIntA),
    FAKE(zpxINIReadStringA, FakeINIReadStringA),
    FAKE(zpxSubscribeToDynamicVarA, FakeSubscribeToDynamicVarA),
    FAKE(zpxUnsubscribeFromDynamicVar, FakeUnsubscribeFromDynamicVar),
    FAKE(zpxNotifyDynVarSubscribers, FakeNotifyDynVarSubscribers),
    FAKE(zpxCalcProcessIsRunning, FakeCalcProcessIsRunning),
    FAKE(zpxStopCalc, FakeStopCalc),
    FAKE(zpxFindDataSourceBlock, FakeFindDataSourceBlock),
    FAKE(zpxActivateOutputConnections, FakeActivateOutputConnections),
    FAKE(zpxFORMCreateA, FakeFORMCreateA),
    FAKE(zpxFORMShowModalServ, FakeFORMShowModalServ),
    FAKE(zpxGetSystemInt, FakeGetSystemInt),
    FAKE(zpxCreateFullBlockNameStringA, FakeCreateFullBlockNameStringA),
    FAKE(zpxExecuteCommandA, FakeExecuteCommandA),
    FAKE(zpxRegisterFuncProvider, FakeRegisterFuncProvider),
    FAKE(zpxUnregisterFuncProvider, FakeUnregisterFuncProvider),
    FAKE(zpxSubscribeToFuncProviderSameSystem, FakeSubscribeToFuncProviderSameSystem),
    FAKE(zpxUnsubscribeFromFuncProvider, FakeUnsubscribeFromFuncProvider),
    FAKE(zpxSystemInEditMode, FakeSystemInEditMode),
    FAKE(zpxXGSetBrushStyle, FakeXGSetBrushStyle),
    FAKE(zpxXGSetPenStyle, FakeXGSetPenStyle),
    FAKE(zpxXGEllipse, FakeXGEllipse),
    FAKE(zpxXGRectangle, FakeXGRectangle),
    FAKE(zpxXGMoveTo, FakeXGMoveTo),
    FAKE(zpxXGLineTo, FakeXGLineTo),
    FAKE(zpxXGTextOutA, FakeXGTextOutA),
    FAKE(zpxFORMEnableSidePanel, FakeFORMEnableSidePanel),
    FAKE(zpxCommandObject, FakeCommandObject),
    FAKE(zpxCompareVarArray, FakeCompareVarArray),
    FAKE(zpxCopyVarArray, FakeCopyVarArray),
    FAKE(zpxBCLCreateList, FakeBCLCreateList),
    FAKE(zpxBCLAddBlock, FakeBCLAddBlock),
    FAKE(zpxBCLRemoveBlock, FakeBCLRemoveBlock),
    FAKE(zpxGetObjectArray, FakeGetObjectArray),
    FAKE(zpxEnumBlocks, FakeEnumBlocks),
    FAKE(zpxBroadcastFunctionCallsEx, FakeBroadcastFunctionCallsEx),
    FAKE(zpxRegisterConnExtParamNameA, FakeRegisterConnExtParamNameA),
    FAKE(zpxGetConnExtParamByIdExA, FakeGetConnExtParamByIdExA),
    FAKE(zpxSetConnExtParamByIdExA, FakeSetConnExtParamByIdExA),
    FAKE(zpxSetConnTextA, FakeSetConnTextA),
    FAKE(zpxDtoAA, FakeDtoAA),
    FAKE(zpxSubscribeToContentChange, FakeSubscribeToContentChange),
    FAKE(zpxUnsubscribeFromContentChange, FakeUnsubscribeFromContentChange),
    FAKE(zpxOpenSystemWindow, FakeOpenSystemWindow),
    FAKE(zpxVSCreateEditor, FakeVSCreateEditor),
    FAKE(zpxVSCreateFromBlock, FakeVSCreateFromBlock),
    FAKE(zpxVSApplyToBlock, FakeVSApplyToBlock),
    FAKE(zpxSetObjectPtrA, FakeSetObjectPtrA),
    FAKE(zpxGetObjectPtrCheckA, FakeGetObjectPtrCheckA),
    FAKE(zpxCalcProcessNeverStarted, FakeCalcProcessNeverStarted),
    FAKE(zpxSetBlockVarDefValueStrA, FakeSetBlockVarDefValueStrA),
    FAKE(zpxGetObjectDouble, FakeGetObjectDouble),
    // Names outside the library's list, which a program also exports.
    FakeEntry{"zpxBMPLoadFromBuffer", reinterpret_cast<void*>(&FakeFree)},
};

}  // namespace

// Objects enter the live set on construction and leave it on destruction, wherever they were
// created. The sweep therefore meets only those that still exist.
FakeObject::FakeObject(Kind kind) : ObjectKind(kind) { LiveFakeObjects().insert(this); }
FakeObject::~FakeObject() { LiveFakeObjects().erase(this); }

// An unchecked cast: the handle must come from a FakeObject. Handles such as the one from
// FakeMUOCreate must be sorted out first.
FakeObject* AsFake(void* handle) { return static_cast<FakeObject*>(handle); }

// The caller may delete the result; otherwise the next binding does. No section is open yet, so
// one has to be chosen before reading.
FakeObject* FakeIniHolderWithText(const std::string& text) {
  auto* o = new FakeObject(FakeObject::IniHolder);
  ParseIniText(o, text);
  return o;
}

// The context is a set of names to treat as not exported, which lets a test play a program lacking
// some services; null means none are left out. Unknown names also give null.
void* FakeHostResolve(const char* name, void* context) {
  const auto* missing = static_cast<const std::set<std::string>*>(context);
  if (missing && missing->count(name)) return nullptr;
  for (const FakeEntry& entry : kFakeServices) {
    if (std::strcmp(entry.Name, name) == 0) return entry.Function;
  }
  return nullptr;
}

void BindLibraryToFakeHost(const std::set<std::string>& missing) {
  // Matrix buffers are reachable only through the links Host owns, so they have to be freed before
  // Host is replaced. Deleted variables have a null link, which is skipped.
  for (auto& created : Host.CreatedVars) FreeCreatedMatrix(created.Link);
  // Must come before a test creates objects of its own: handles from before the binding are dead
  // afterwards.
  SweepLiveFakeObjects();
  Host = FakeHostState();
  // The set is copied because its address is handed to the resolver as context, and the caller's
  // set may be a temporary that ends with this call.
  Host.Missing = missing;
  stovik::ResetServiceTable();
  stovik::StovikProcessAttach(FakeHostResolve, &Host.Missing, [](const char*) {});
  // Whatever attaching reported is dropped, so these two logs start empty. Other traces of
  // attaching, such as registered functions, stay in Host.
  Host.Reports.clear();
  Host.Messages.clear();
}
