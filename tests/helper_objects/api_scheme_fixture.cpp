/*
 * Builds a small block scheme for tests of the service API and hands out its parts as untyped
 * pointers. The constructor registers the variable and connection kinds, fills a root macro block,
 * compiles the links and makes that root the service's system; the destructor undoes this. The
 * other methods look things up in the tree or cast a caller's pointer back without a check, so it
 * must point to the class that the method expects. Struct types are kept apart from the tree, in
 * SchemeStructTypes.
 */
#include "api_scheme_fixture.h"

#include <memory>
#include <utility>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "scheme_files/connection_text_reader.h"
#include "service_api/service_handles.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// An ordinary block that differs from TBlock only in reporting itself as a model.
class TApiModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Makes a variable from its type letter. The direction is 'i' or 'o' for block variables, and 0
// for bus channels and struct fields, which have none.
TVar* ApiFixtureVar(char letter, const char* name, char dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(static_cast<uint8_t>(dir));
  return var;
}

// Every model starts with Start and Ready, so the variable named by the caller is the third one
// added.
TBlock* ApiFixtureModel(TMacroBlock* parent, const char* name, int32_t x, int32_t y,
                        const char* varName, char dir) {
  auto* block = new TApiModelBlock(parent, name);
  block->X = x;
  block->Y = y;
  block->AddVar(ApiFixtureVar('S', "Start", 'i'));
  block->AddVar(ApiFixtureVar('S', "Ready", 'o'));
  block->AddVar(ApiFixtureVar('D', varName, dir));
  return block;
}

// The end knows its block and variable by name only, and the input flag must agree with the
// direction of that variable.
std::unique_ptr<TConnBlockPoint> ApiFixtureEnd(const char* block, const char* var, bool input,
                                               int32_t x, int32_t y) {
  auto end = std::make_unique<TConnBlockPoint>(x, y, block, var);
  if (input) end->Flags |= cpfInput;
  return end;
}

}  // namespace

// Only Root is held by value. The pointers are shortcuts to objects created under it, and TData
// deletes none of them itself.
struct TApiSchemeFixture::TData {
  TMacroBlock Root{nullptr, "", false};
  TBlock* A = nullptr;
  TBlock* B = nullptr;
  TMacroBlock* Sub = nullptr;
  TPlainConnection* K = nullptr;
  TBus* Bus = nullptr;
};

TApiSchemeFixture::TApiSchemeFixture() {
  // Kinds are registered before the first variable or connection is made.
  RegisterBuiltInVarKinds();
  RegisterStructVarKind();
  InstallConnectionKinds();
  data_ = new TData;
  TMacroBlock& root = data_->Root;
  data_->A = ApiFixtureModel(&root, "A", 100, 50, "y", 'o');
  data_->B = ApiFixtureModel(&root, "B", 400, 60, "u", 'i');
  new TInputBlock(&root, "In1");
  new TOutputBlock(&root, "Out1");
  data_->Sub = new TMacroBlock(&root, "Sub", false);
  ApiFixtureModel(data_->Sub, "Inner", 10, 10, "v", 'o');
  auto* inner = new TPlainConnection(data_->Sub);
  inner->AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  inner->AddPoint(std::make_unique<TConnInternalPoint>(0, 40));
  // A segment names its two points by their index in the order of adding, so the points go in
  // first.
  inner->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  data_->K = new TPlainConnection(&root);
  // K runs from output y of A through one free point to input u of B, as segments 0-1 and 1-2.
  data_->K->AddPoint(ApiFixtureEnd("A", "y", false, 10, 5));
  data_->K->AddPoint(std::make_unique<TConnInternalPoint>(200, 80));
  data_->K->AddPoint(ApiFixtureEnd("B", "u", true, 0, 0));
  data_->K->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  data_->K->AddSegment(std::make_unique<TConnLine>(1, 2), false);
  data_->Bus = new TBus(&root);
  data_->Bus->AddChannel(ApiFixtureVar('D', "x", 0));
  data_->Bus->AddPoint(std::make_unique<TConnInternalPoint>(300, 300));
  data_->Bus->AddPoint(std::make_unique<TConnInternalPoint>(300, 400));
  data_->Bus->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  // Compiled once all blocks and connections exist, since the ends of K refer to blocks by name.
  root.CompileAllLinksDeep();
  SetServiceRootSystem(&root);
}

TApiSchemeFixture::~TApiSchemeFixture() {
  // Detached first, so that the service never holds a root that is already freed.
  SetServiceRootSystem(nullptr);
  delete data_;
  SchemeStructTypes.Clear();
}

void* TApiSchemeFixture::Root() const { return &data_->Root; }

// Takes a name in the root or one level below: "Sub/Inner" finds Sub, then Inner inside it. The
// part before the slash must name a macro block. An unknown subsystem gives null.
void* TApiSchemeFixture::Block(const std::string& path) const {
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return data_->Root.FindBlockByName(path);
  auto* sub = static_cast<TMacroBlock*>(data_->Root.FindBlockByName(path.substr(0, slash)));
  return sub ? sub->FindBlockByName(path.substr(slash + 1)) : nullptr;
}

void* TApiSchemeFixture::Bus() const { return data_->Bus; }
void* TApiSchemeFixture::Connection() const { return data_->K; }

int TApiSchemeFixture::ConnCount(void* subsystem) const {
  int n = 0;
  for (TConnection* c = static_cast<TMacroBlock*>(subsystem)->FirstConn; c; c = c->Next) ++n;
  return n;
}

// Walks the linked list from FirstConn, 0 being the first; an index past the end gives null.
void* TApiSchemeFixture::ConnAt(void* subsystem, int index) const {
  TConnection* c = static_cast<TMacroBlock*>(subsystem)->FirstConn;
  for (; c && index > 0; c = c->Next) --index;
  return c;
}

// Saves the connection to memory and returns the text, or an empty string if saving fails.
std::string TApiSchemeFixture::ConnText(void* connection) const {
  TLocalMemIO io;
  io.Create(0, 256);
  if (!static_cast<TPlainConnection*>(connection)->SaveText(&io, 0, false, false))
    return std::string();
  // The write position, not the size of the buffer, tells how much text there is.
  return std::string(io.Buffer(), static_cast<size_t>(io.GetPosition()));
}

// Saves, reads the text into a new connection of the same kind, and saves that one. Equal texts
// before and after mean that nothing written was lost in reading. The copy is destroyed on return.
std::string TApiSchemeFixture::ReloadedConnText(void* connection) const {
  std::string text = ConnText(connection);
  auto* c = static_cast<TPlainConnection*>(connection);
  // Read as the scheme reads it: inside a subsystem, here the same one.
  std::unique_ptr<TConnection> copy(CreateConnectionOfKind(c->Parent, c->GetKind()));
  auto* plain = static_cast<TPlainConnection*>(copy.get());
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), "reload", false);
  if (!reader.NextLine(true) || !TConnectionTextReader(reader, nullptr, nullptr, nullptr, false).Read(*plain))
    return std::string();
  return ConnText(plain);
}

std::string TApiSchemeFixture::StructTypeText(const std::string& name) const {
  TStructVar* type = SchemeStructTypes.FindByName(name);
  return type ? type->TypeText() : std::string();
}

int TApiSchemeFixture::StructTypeCount() const { return SchemeStructTypes.Count(); }

// Fields are named by position: "DS" gives f0 of type D and f1 of type S. One digit is counted up,
// which suits up to ten fields.
void TApiSchemeFixture::AddStructType(const std::string& name, const std::string& fieldLetters) {
  TStructVar type("", name, 0);
  char fieldName[] = "f0";
  for (char letter : fieldLetters) {
    type.AppendField(ApiFixtureVar(letter, fieldName, 0));
    ++fieldName[1];
  }
  // The list gets a copy because type ends with this method.
  SchemeStructTypes.AddCopy(&type);
}

void TApiSchemeFixture::DeleteBlock(void* block) const { delete static_cast<TBlock*>(block); }

// data_ keeps its pointers, so Connection() and Bus() must not be used for an object deleted here.
void TApiSchemeFixture::DeleteConnection(void* connection) const {
  delete static_cast<TConnection*>(connection);
}

// Lists the variables in field order as name:letter, joined by commas; a block without variables
// gives an empty string.
std::string TApiSchemeFixture::BlockVars(void* block) const {
  std::string text;
  TStructVar* vars = static_cast<TBlock*>(block)->VarStruct;
  for (int32_t i = 0; vars && i < vars->FieldCount(); ++i) {
    TVar* v = vars->GetField(i);
    if (!text.empty()) text += ',';
    text += v->NameUtf8() + ':' + v->TypeLetter();
  }
  return text;
}

// A port that is not an input is taken for an output, so no other block may be passed. Without a
// variable the result is the zero character.
char TApiSchemeFixture::PortVarLetter(void* port) const {
  auto* b = static_cast<TBlock*>(port);
  TVar* var = b->GetKind() == bkInput ? static_cast<TInputBlock*>(b)->PortVar()
                                      : static_cast<TOutputBlock*>(b)->PortVar();
  return var ? var->TypeLetter() : '\0';
}

// Has the same ends as K, but its free point lies at x 250 instead of 200 and its second segment
// is a curve. Each call adds one more connection to the root, whose links are then compiled again.
void* TApiSchemeFixture::DrawReferenceConnection() const {
  auto* c = new TPlainConnection(&data_->Root);
  c->AddPoint(ApiFixtureEnd("A", "y", false, 10, 5));
  c->AddPoint(std::make_unique<TConnInternalPoint>(250, 80));
  c->AddPoint(ApiFixtureEnd("B", "u", true, 0, 0));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c->AddSegment(std::make_unique<TConnBezier>(1, 2, 10, 0, -10, 0), false);
  data_->Root.CompileAllLinks();
  return c;
}
