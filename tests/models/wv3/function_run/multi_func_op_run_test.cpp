// The several-function operation block in schemes run by the engine:
// sources feed its function inputs, the inputs keep what arrived, a result
// that fails its test compile goes on as the zero function, and the state
// text loads back to itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "function_model_test.h"
#include "scheme/load_parameters.h"

namespace {

using namespace wv3test;

// As a saved scheme keeps the block: with its two function inputs (the
// operation cannot be composed over the zero functions a block starts
// with, so loading alone declares no inputs).
const std::vector<TRunVar> kMultiFuncOpVars = {{"S", "_Start", 'i'}, {"S", "_Ready", 'o'},
                                               {"C", "Func_out", 'o'}, {"I", "Index_in", 'i'},
                                               {"S", "_Index_chg", 'i'}, {"C", "F1", 'i'},
                                               {"C", "F2", 'i'}};


// The state text of a block whose operation is `body` over the inputs F1
// and F2 with the additional arguments `args` (variable lines).
std::string OperationState(const std::string& args, const std::string& body) {
  const std::string description = "V F1 P\nV F2 P\n" + args + "F\nTop\nX\n|" + body + "\n}";
  std::string text;
  size_t start = 0;
  while (start < description.size()) {
    size_t end = description.find('\n', start);
    end = end == std::string::npos ? description.size() : end + 1;
    text += "line " + Quoted(description.substr(start, end - start)) + "\r\n";
    start = end;
  }
  return text + "version 1\r\nindexconn 0\r\n";
}

class MultiFuncOpRun : public FunctionModelTest {
 protected:
  std::string Combine(const std::string& f1, const std::string& f2, const std::string& state) {
    NewScheme();
    LibraryBlock(Root(), "Src1", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Src2", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Op", kWv3Library, "MultiFuncOp", kMultiFuncOpVars);
    LibraryBlock(Root(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
    Attach(4);
    LoadState("Src1", SourceState(f1));
    LoadState("Src2", SourceState(f2));
    LoadState("Op", state);
    Link(Root(), "Src1", "Func_out", "Op", "F1");
    Link(Root(), "Src2", "Func_out", "Op", "F2");
    Link(Root(), "Op", "Func_out", "Sink", "fin");
    PrepareSchemeRun(Root());
    BlockCallLeavingEditMode(Root());
    return SinkFunction("Sink");
  }
};


TEST_F(MultiFuncOpRun, AResultThatDoesNotCompileGoesOnAsTheZeroFunction) {
  // The test program has no compile module: the test compile of every new
  // result fails, and the block offers the zero function in its place.
  const std::string result = Combine(kSquareFunction, kShiftFunction,
                                     OperationState("V t V 0\n", "return F1(x=t*2)*F2+1;"));
  EXPECT_EQ(result, "F\nT0\nX\n|return 0.0;\n}");
  // Both inputs took their functions all the same.
  const std::string saved = SaveState("Op");
  EXPECT_NE(saved.find("text \"|return x*x+1;\\n\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("text \"|return x-0.5;\\n\""), std::string::npos) << saved;
}

TEST_F(MultiFuncOpRun, ABlockFileOrClipboardCopyCarriesTheSetupOnly) {
  Combine(kSquareFunction, kShiftFunction, OperationState("V t V 0\n", "return F1(x=t)+F2(x=t);"));
  const std::string full = SaveState("Op");
  for (const char* word : {"input \"F1\"", "text ", "result ", "version 1", "line "})
    EXPECT_NE(full.find(word), std::string::npos) << word << "\n" << full;
  // Copied to the clipboard or saved as a block file: the setup only.
  for (int32_t context : {6, 8}) {
    TLoadContextScope scope(context);
    const std::string copy = SaveState("Op");
    for (const char* word : {" text \"", " result \"", "transnum", "transparam"})
      EXPECT_EQ(copy.find(word), std::string::npos) << context << " " << word << "\n" << copy;
    EXPECT_NE(copy.find("input \"F2\""), std::string::npos);
  }
  // The state loads back to the same text.
  NewScheme();
  LibraryBlock(Root(), "Op", kWv3Library, "MultiFuncOp", kMultiFuncOpVars);
  Attach(1);
  LoadState("Op", full);
  EXPECT_EQ(SaveState("Op"), full);
  // Pasted, it starts from the zero function on every input.
  {
    TLoadContextScope scope(5);
    LoadState("Op", full);
  }
  const std::string pasted = SaveState("Op");
  EXPECT_EQ(pasted.find("x*x+1"), std::string::npos) << pasted;
  EXPECT_NE(pasted.find("text \"|return 0.0;\\n\""), std::string::npos) << pasted;
}

}  // namespace
