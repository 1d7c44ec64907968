// A paste that brings an input port block into a subsystem passes the
// values standing at the outside sources once into the pasted blocks, but
// only when asked and only after the calculation was started.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "execution/run_control_host.h"
#include "scheme/input_block.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"

namespace {

// The direction is optional: 0 leaves the new variable's letter untouched, which is how the port
// variable of T's input block is made. The built-in kinds are registered on each call, before a
// variable of type 'D' is requested, so no test has to do it first.
TVar* PastedPortVar(const std::string& name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

TBlock* PastedPortModel(TMacroBlock* parent, const std::string& name, const std::string& var,
                        uint8_t dir) {
  TBlock* block = new TServiceTestModelBlock(parent, name);
  block->AddVar(PastedPortVar(var, dir));
  return block;
}

// Only the second end gets cpfInput, so data runs from `from` to `to`. The ends hold names, not
// pointers, which lets the link to S's "in" be made while S has no such variable.
TPlainConnection* PastedPortLink(TMacroBlock* parent, const std::string& from,
                                 const std::string& fromVar, const std::string& to,
                                 const std::string& toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto end = std::make_unique<TConnBlockPoint>(10, 0, to, toVar);
  end->Flags |= cpfInput;
  c->Points.push_back(std::move(end));
  return c;
}

// Binds by name and returns the address of the live value, so tests can write through it as well
// as read. The cast relies on the 'D' type given by PastedPortVar, and the block must have the
// named variable.
double* PastedPortValue(TBlock* block, const char* var) {
  TVarConnector connector;
  block->BindVarConnector(var, connector);
  return static_cast<double*>(block->ConnectorValueAddress(connector, true));
}

// Src outside feeds S's input "in", which S does not have yet; T holds an
// input port "in" feeding Dst, selected for the copy.
struct TPastedPortScheme {
  TPastedPortScheme() {
    (new TInputBlock(T, "In"))->SetPortVar(PastedPortVar("in", 0));
    PastedPortModel(T, "Dst", "u", 'I');
    TPlainConnection* inside = PastedPortLink(T, "In", "in", "Dst", "u");
    PastedPortLink(&Root, "Src", "y", "S", "in");
    // Compiled only after both links exist, so that the inner and the outer one are covered.
    Root.CompileAllLinksDeep();
    // The loop reaches blocks only, so the connection between them is selected separately.
    for (TBlock* b = T->FirstChild; b; b = b->Next) b->SetSelected(1);
    inside->SetSelected(1);
  }

  // Member order matters: the engine and creation scopes come up before any block and go down
  // after them, and Root must exist before Src, S and T take its address.
  TEngineTestScope Engine;
  TServiceTestCreation Creation;
  TMacroBlock Root{nullptr, "", false};
  TBlock* Src = PastedPortModel(&Root, "Src", "y", 'O');
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TMacroBlock* T = new TMacroBlock(&Root, "T", false);
};

// The run control host outlives each case, so the old flag is put back on every way out, a failed
// ASSERT included.
class TPastedPortStartScope {
 public:
  explicit TPastedPortStartScope(bool value) : saved_(RunControlHost()->InitialTransfer) {
    RunControlHost()->InitialTransfer = value;
  }
  ~TPastedPortStartScope() { RunControlHost()->InitialTransfer = saved_; }

 private:
  bool saved_;
};

TEST(PastedPortValues, ValuesPassOnceIntoBlocksBehindPastedInputPorts) {
  struct TCase {
    const char* Name;
    // Value 2 asks for the transfer, 0 does not.
    int32_t Options;
    bool StartedSinceReset;
    double Expected;
  };
  const TCase cases[] = {
      {"asked after a start", 2, true, 2.5},
      {"not asked", 0, true, 0.0},
      {"asked before any start", 2, false, 0.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPastedPortScheme s;
    int32_t size = 0;
    // The copy is taken before 2.5 is written to Src, so a 2.5 found later can only have come from
    // the paste.
    void* buffer = zpxCopySelectedToMem(s.T, &size, 0);
    ASSERT_NE(buffer, nullptr);
    *PastedPortValue(s.Src, "y") = 2.5;
    // InitialTransfer is the opposite of "started": the row with false sets it to true and
    // therefore expects 0.0.
    TPastedPortStartScope started(!c.StartedSinceReset);
    EXPECT_EQ(zpxPasteFromMem(s.S, buffer, size, c.Options), 1);
    zpxFree(buffer);
    TBlock* pasted = s.S->FindBlockByName("Dst");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(*PastedPortValue(pasted, "u"), c.Expected);
    // The original behind T's port saw nothing.
    EXPECT_EQ(*PastedPortValue(s.T->FindBlockByName("Dst"), "u"), 0.0);
  }
}

}  // namespace
