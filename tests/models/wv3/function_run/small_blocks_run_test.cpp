// The library's small blocks in schemes of the program's engine: the
// three-colour indicator's levels and saved settings, step removal over a
// matrix, and connection colouring by an extended connection parameter.

#include <cmath>
#include <limits>
#include <map>

#include "connections/plain_connection.h"
#include "model_api/zpx_geometry_records.h"
#include "function_run_support.h"
#include "tests/foundation/comma_locale.h"

// The program's services the test calls (exported by this executable as by
// the program).
extern "C" {
// With C linkage the names carry no parameter types, so a declaration that differs from its
// definition still links and goes wrong only when called. Keep these in step by hand.
int32_t zpxRegisterConnExtParamNameA(const char* name);
int32_t zpxSetConnExtParamByIdA(void* connection, int32_t id, int32_t type, int32_t intValue,
                                double doubleValue, const char* text);
int32_t zpxAltConnAppearanceOp(void* connection, int32_t operation, int32_t index,
                               ZPX_CONNAPPEARANCE* appearance);
// The index is the position in the block's variable list, counted from 0: with Start and Ready
// first, 2 is the third variable.
void* zpxGetBlockVarBase(void* block, int32_t index, int32_t* size);
int32_t zpxResizeVarArray(void* matrix, int32_t rows, int32_t cols, int32_t keep,
                          ZPX_ARRAYACCESSDATA* data);
void* zpxGetVarArrayParams(void* matrix, int32_t* rows, int32_t* cols);
int32_t zpxGetBlockDimensions(void* block, ZPX_BLOCKDIMENSIONS* dimensions, int32_t windowZoom);
}
constexpr int32_t kReadAltAppearance = 3;

namespace {

using namespace wv3test;
using Wv3SmallBlocksRun = FunctionRunTest;

// The order matters as well as the types: read in turn, the letters spell SSDDDILLL, the signature
// the RYG model accepts in its variable check.
const std::vector<TRunVar> kRygVars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                       {"D", "value", 'i'}, {"D", "low", 'i'},
                                       {"D", "high", 'i'},  {"I", "color", 'o'},
                                       {"L", "is_high", 'o'}, {"L", "is_medium", 'o'},
                                       {"L", "is_low", 'o'}};

// A connection from `from`.`fromVar` to `to`.`toVar`.
TPlainConnection* Connect(TMacroBlock* parent, const char* from, const char* fromVar,
                          const char* to, const char* toVar) {
  auto* c = new TPlainConnection(parent);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, to, toVar);
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  // The segment refers to the points by index, 0 for the source and 1 for the input, so both must
  // be in the list before it is added.
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  return c;
}

// A failed ASSERT returns from this helper only, so the calling test is marked as failed but runs
// on. ASSERT also needs a function that returns void.
void Step(TBlock* block) {
  ASSERT_TRUE(block->CallModelInMode(ZPX_BFM_MODEL, nullptr, bhlOthers, nullptr, nullptr));
}

TEST_F(Wv3SmallBlocksRun, TheIndicatorShowsTheLevelOfItsValue) {
  LibraryBlock(Root(), "Ryg", kWv3Library, "RYG", kRygVars);
  Attach(1);
  TBlock* ryg = Block("Ryg");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double Value, Low, High;
    // Blue, green and red from the high byte down: 65280 is 0x00FF00, green; 65535 is 0x00FFFF,
    // yellow; 255 is 0x0000FF, red.
    int32_t Color;
    // The flags expected from the block; the underscore keeps them apart from the bounds High and
    // Low.
    uint8_t High_, Medium, Low_;
  } const cases[] = {
      {100, 0, 100, 65280, 1, 0, 0},   // equal to the upper bound: high
      {0, 0, 100, 65535, 0, 1, 0},     // equal to the lower bound: medium
      {-1, 0, 100, 255, 0, 0, 1},
      {nan, 0, 100, 255, 0, 0, 1},     // not a number: low
      // Bounds not ordered: the upper bound is tested first, so nothing is
      // medium.
      {50, 80, 20, 65280, 1, 0, 0},
      {10, 80, 20, 255, 0, 0, 1},
  };
  // One block serves all the cases, so every step has to rewrite the colour and all three flags;
  // one left over from the case before would fail here.
  for (const Case& c : cases) {
    SetVarValue(ryg, "value", c.Value);
    SetVarValue(ryg, "low", c.Low);
    SetVarValue(ryg, "high", c.High);
    Step(ryg);
    EXPECT_EQ(VarValue<int32_t>(ryg, "color"), c.Color) << c.Value;
    EXPECT_EQ(VarValue<uint8_t>(ryg, "is_high"), c.High_) << c.Value;
    EXPECT_EQ(VarValue<uint8_t>(ryg, "is_medium"), c.Medium) << c.Value;
    EXPECT_EQ(VarValue<uint8_t>(ryg, "is_low"), c.Low_) << c.Value;
  }
  // Fixed bounds replace the inputs.
  LoadState("Ryg", "zpxcppsetupparameters\r\nbegin\r\nvar lev1_flag 1\r\nvar lev1_set 10\r\n"
                   "var lev2_flag 1\r\nvar lev2_set 20\r\nend\r\n");
  // The inputs alone would make 15 high, since it is above their upper bound 0. Only the fixed
  // bounds 10 and 20 make it medium, 65535.
  SetVarValue(ryg, "value", 15.0);
  SetVarValue(ryg, "low", -100.0);
  SetVarValue(ryg, "high", 0.0);
  Step(ryg);
  EXPECT_EQ(VarValue<int32_t>(ryg, "color"), 65535);
}

TEST_F(Wv3SmallBlocksRun, TheIndicatorsSettingsReadBackAsSaved) {
  LibraryBlock(Root(), "A", kWv3Library, "RYG", kRygVars);
  LibraryBlock(Root(), "B", kWv3Library, "RYG", kRygVars);
  Attach(2);
  const std::string fresh = SaveState("A");
  // The first character that is not a blank or a line break must start the header word, so nothing
  // else may stand before it.
  ASSERT_EQ(fresh.find_first_not_of(" \r\n"), fresh.find("zpxcppsetupparameters")) << fresh;
  // 21 settings, each on a "var" line.
  size_t vars = 0;
  // The line break in the search text ties each match to the start of a line, so "var " inside a
  // quoted value is not counted.
  for (size_t at = fresh.find("\nvar "); at != std::string::npos; at = fresh.find("\nvar ", at + 1))
    ++vars;
  EXPECT_EQ(vars, 21u) << fresh;

  // Covers several rules of reading at once: a flag of 7 comes back as 1, the first lev1_set wins
  // over the later 99, an unknown name does not stop the lines after it, and a bound written
  // without quotes is saved with them.
  LoadState("A", "zpxcppsetupparameters\r\nbegin\r\nvar lev1_set 2.5\r\nvar lev2_flag 7\r\n"
                 "var header_text \"Уровень бака\"\r\nvar value_dec 3\r\nvar lev1_set 99\r\n"
                 "var unknown 5\r\nvar high_color 123\r\nend\r\n");
  const std::string changed = SaveState("A");
  EXPECT_NE(changed.find("lev1_set \"2.5\""), std::string::npos) << changed;  // the repeat is ignored
  EXPECT_NE(changed.find("lev2_flag 1"), std::string::npos) << changed;
  EXPECT_NE(changed.find("Уровень бака"), std::string::npos) << changed;
  EXPECT_NE(changed.find("value_dec 3"), std::string::npos) << changed;
  EXPECT_NE(changed.find("high_color 123"), std::string::npos) << changed;
  // B still has its initial settings, so an equal text means that the save carries each changed
  // setting over.
  LoadState("B", changed);
  EXPECT_EQ(SaveState("B"), changed);
  // Text of another kind changes nothing.
  LoadState("B", "otherparameters\r\nbegin\r\nvar value_dec 5\r\nend\r\n");
  EXPECT_EQ(SaveState("B"), changed);
}

// Where the C library's numbers take a decimal comma (a library loaded by
// a host that leaves the user's locale to them), the fixed bounds still
// read as written: 0.7 lies between 0.5 and 0.9, and a save keeps them.
TEST_F(Wv3SmallBlocksRun, TheIndicatorsBoundsReadAsWrittenUnderACommaLocale) {
  LibraryBlock(Root(), "Ryg", kWv3Library, "RYG", kRygVars);
  Attach(1);
  TBlock* ryg = Block("Ryg");
  // Stays in scope to the end of the test, so the load, the step and the save all run with it in
  // place.
  const CommaLocale comma;
  ASSERT_TRUE(comma.Active()) << "no locale with a decimal comma (scripts/setup.sh installs ru_RU.UTF-8)";
  // A reader that follows the locale would stop at the point and take both bounds as 0; 0.7 would
  // then be high, not medium.
  LoadState("Ryg", "zpxcppsetupparameters\r\nbegin\r\nvar lev1_set \"0.5\"\r\nvar lev2_set \"0.9\"\r\n"
                   "var lev1_flag 1\r\nvar lev2_flag 1\r\nend\r\n");
  SetVarValue(ryg, "value", 0.7);
  // These inputs would also give high, so a medium answer shows that the fixed bounds were used.
  SetVarValue(ryg, "low", -100.0);
  SetVarValue(ryg, "high", 0.0);
  Step(ryg);
  EXPECT_EQ(VarValue<int32_t>(ryg, "color"), 65535);
  EXPECT_EQ(VarValue<uint8_t>(ryg, "is_medium"), 1);
  const std::string saved = SaveState("Ryg");
  EXPECT_NE(saved.find("lev1_set \"0.5\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("lev2_set \"0.9\""), std::string::npos) << saved;
}

TEST_F(Wv3SmallBlocksRun, StepRemovalKeepsTheFrontOfEveryStep) {
  const std::vector<TRunVar> vars = {{"S", "Start", 'i'},  {"S", "Ready", 'o'},
                                     {"MD", "in", 'i'},    {"MD", "out", 'o'},
                                     {"I", "arg", 'i'},    {"I", "val", 'i'},
                                     {"D", "tol", 'i'},    {"L", "pass", 'i'}};
  LibraryBlock(Root(), "D", kWv3Library, "DeStair", vars);
  Attach(1);
  TBlock* block = Block("D");
  int32_t size = 0;
  void* in = zpxGetBlockVarBase(block, 2, &size);
  void* out = zpxGetBlockVarBase(block, 3, &size);
  ASSERT_TRUE(in && out);
  // Three steps: rows 0 to 2, rows 3 and 4, and row 5. Each jump is 1, above the tolerance of 0.5
  // set below, so rows 0, 3 and 5 are the fronts.
  const double values[] = {1, 1, 1, 2, 2, 3};
  ASSERT_TRUE(zpxResizeVarArray(in, 6, 3, 0, nullptr));
  int32_t rows = 0, cols = 0;
  // The cells lie row by row, so row r, column c is x[r * 3 + c]. The pointer is read again after
  // each step as the expected data, with the input matrix not resized in between.
  auto* x = static_cast<double*>(zpxGetVarArrayParams(in, &rows, &cols));
  ASSERT_TRUE(x);
  for (int r = 0; r < 6; ++r) {
    x[r * 3] = r;              // argument
    x[r * 3 + 1] = 10 + r;     // another column, copied whole
    x[r * 3 + 2] = values[r];  // value
  }
  // Columns are numbered from 0: the argument is the first and the value the last. The column
  // between them is named by no input, so finding it in the output shows that whole rows are kept.
  SetVarValue<int32_t>(block, "arg", 0);
  SetVarValue<int32_t>(block, "val", 2);
  SetVarValue(block, "tol", 0.5);
  SetVarValue<uint8_t>(block, "pass", 0);
  Step(block);
  auto* y = static_cast<double*>(zpxGetVarArrayParams(out, &rows, &cols));
  // The size is asserted before any cell is read, since the loop below would run past a smaller
  // matrix.
  ASSERT_EQ(rows, 3);
  ASSERT_EQ(cols, 3);
  const int kept[] = {0, 3, 5};
  // For k = 1 the output row must equal input row 3, that is 3, 13, 2.
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(y[k * 3 + c], x[kept[k] * 3 + c]) << k << "," << c;

  // Passed through: a plain copy.
  SetVarValue<uint8_t>(block, "pass", 1);
  Step(block);
  // Asked for again because the output grows from 3 rows to 6, which may move its data.
  y = static_cast<double*>(zpxGetVarArrayParams(out, &rows, &cols));
  ASSERT_EQ(rows, 6);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(y[i], x[i]);
}

TEST_F(Wv3SmallBlocksRun, ConnectionsWithTheParameterValueAreColouredWhileTheInputIsOn) {
  const std::vector<TRunVar> vars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                     {"L", "on", 'i'}, {"L", "applied", 'o'}};
  LibraryBlock(Root(), "C", kWv3Library, "ColorConn", vars);
  // Src and Dst serve as the two ends because this model has an output and an input of the same
  // type. Only C is ever stepped; Src also turns the settings below into saved text.
  LibraryBlock(Root(), "Src", kWv3Library, "ColorConn", vars);
  LibraryBlock(Root(), "Dst", kWv3Library, "ColorConn", vars);
  Attach(3);
  std::vector<TPlainConnection*> conns;
  // All three join the same ends, so only the parameter values given below, 7, 8 and 7, can decide
  // which are coloured.
  for (int i = 0; i < 3; ++i) conns.push_back(Connect(Root(), "Src", "applied", "Dst", "on"));
  const int32_t id = zpxRegisterConnExtParamNameA("line");
  ASSERT_GT(id, 0);
  // The function takes a void pointer, so the conversion to the base class must happen here: the
  // address of the base part can differ from that of the whole object, and nothing could correct
  // it afterwards.
  ASSERT_TRUE(zpxSetConnExtParamByIdA(static_cast<TConnection*>(conns[0]), id, 'I', 7, 0, nullptr));
  ASSERT_TRUE(zpxSetConnExtParamByIdA(static_cast<TConnection*>(conns[1]), id, 'I', 8, 0, nullptr));
  ASSERT_TRUE(zpxSetConnExtParamByIdA(static_cast<TConnection*>(conns[2]), id, 'I', 7, 0, nullptr));

  // Settings through the saved text (read back from a save).
  LoadState("Src", "[Main]\r\nCOLOR=4660\r\nPARAMVAL=7\r\nPARAMNAME=line\r\n");
  const std::string saved = SaveState("Src");
  LoadState("C", saved);
  EXPECT_EQ(SaveState("C"), saved);

  TBlock* block = Block("C");
  SetVarValue<uint8_t>(block, "on", 1);
  Step(block);
  EXPECT_EQ(VarValue<uint8_t>(block, "applied"), 1);
  for (int i : {0, 2}) {
    // A negative AltIndex means that no other appearance is in use; otherwise it is the index
    // under which the appearance is read back.
    ASSERT_GE(conns[i]->AltIndex, 0) << i;
    ZPX_CONNAPPEARANCE look{};
    // The record states its own size before it is handed over.
    look.servSize = sizeof look;
    ASSERT_TRUE(zpxAltConnAppearanceOp(static_cast<TConnection*>(conns[i]), kReadAltAppearance, conns[i]->AltIndex, &look));
    EXPECT_EQ(look.LineColor, 4660u);
  }
  EXPECT_LT(conns[1]->AltIndex, 0);
  // A steady input changes nothing; off restores the coloured ones.
  Step(block);
  SetVarValue<uint8_t>(block, "on", 0);
  Step(block);
  for (auto* c : conns) EXPECT_LT(c->AltIndex, 0);

  // A reset clears every connection, whatever its parameter.
  SetVarValue<uint8_t>(block, "on", 1);
  Step(block);
  // Without this check the loop after the reset could pass on connections that were never coloured
  // again.
  ASSERT_GE(conns[0]->AltIndex, 0);
  // The input is still on, so it is the reset that clears the colours and not a change of the
  // input.
  ASSERT_TRUE(block->CallModelInMode(ZPX_BFM_RESETCALC, nullptr, bhlOthers, nullptr, nullptr));
  for (auto* c : conns) EXPECT_LT(c->AltIndex, 0);
}

}  // namespace

namespace {

TEST_F(Wv3SmallBlocksRun, EachBlockAcceptsStructuresThatBeginWithItsSignature) {
  // Two variables are enough here: the answer depends on the signature passed in, not on the
  // variables the block has.
  const std::vector<TRunVar> none = {{"S", "Start", 'i'}, {"S", "Ready", 'o'}};
  LibraryBlock(Root(), "Ryg", kWv3Library, "RYG", none);
  LibraryBlock(Root(), "Stair", kWv3Library, "DeStair", none);
  LibraryBlock(Root(), "Color", kWv3Library, "ColorConn", none);
  Attach(3);
  struct Case {
    const char* Block;
    const char* Signature;
    // 0 accepts and 2 refuses. Extra types after the expected ones are accepted, while one type
    // too few, two types swapped (ID for DI) or an empty text is refused.
    int32_t Answer;
  } const cases[] = {
      {"Ryg", "{SSDDDILLL", 0},        {"Ryg", "{SSDDDILLLDD}", 0},  {"Ryg", "{SSDDDILL}", 2},
      {"Ryg", "{SSDDIDLLL", 2},        {"Stair", "{SSMDMDIIDL", 0}, {"Stair", "{SSMDMDIIDLD", 0},
      {"Stair", "{SSMDMDIID", 2},      {"Color", "{SSLL", 0},       {"Color", "{SSLLDD", 0},
      {"Color", "{SSL", 2},            {"Color", "", 2},
  };
  // The models as the library exports them, called as the program calls
  // them with the signature of a structure.
  void* library = dlopen(kWv3Library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  const std::map<std::string, const char*> exports = {
      {"Ryg", "RYG"}, {"Stair", "DeStair"}, {"Color", "ColorConn"}};
  // The function is looked up by its export name, which differs from the block's name; at() throws
  // if a block is missing from the map.
  for (const Case& c : cases) {
    auto model = reinterpret_cast<int32_t (*)(int32_t, ZPX_BLOCKDATA*, void*)>(
        dlsym(library, exports.at(c.Block)));
    ASSERT_NE(model, nullptr);
    // The meaning of the last argument depends on the mode; for the variable check it is the
    // signature text. The cast only fits it to the untyped parameter.
    EXPECT_EQ(model(ZPX_BFM_VARCHECK, &Block(c.Block)->BlockData, const_cast<char*>(c.Signature)),
              c.Answer)
        << c.Block << " " << c.Signature;
  }
  dlclose(library);
}

}  // namespace

namespace {

// The stripe query record (48 bytes of 32-bit fields).
struct TStripeQuery {
  // Twelve fields of 4 bytes make the 48 in Size. The order is the layout the model reads, so
  // fields must not be moved or added. A value such as AutoMoveValue is a request when its Set
  // field is nonzero, and otherwise is filled with the current setting.
  int32_t Size = 48, SetBusy = 0, BusyValue = 0, Order = 0, GeometryValid = 0, LastLeft = 0,
          LastTop = 0, LastWidth = 0, LastHeight = 0, RefreshGeometry = 0, SetAutoMove = 0,
          AutoMoveValue = 0;
};

TEST_F(Wv3SmallBlocksRun, AStripeAnswersTheStripeQueryWithItsSettings) {
  LibraryBlock(Root(), "S1", kWv3Library, "HorzStripe", {});
  LibraryBlock(Root(), "S2", kWv3Library, "HorzStripe", {});
  LibraryBlock(Root(), "Other", kWv3Library, "RYG", kRygVars);
  Attach(3);
  ZPX_FUNCTIONCALLDATA call{};
  // Blocks know the function by its registered number, so the number is obtained from the name and
  // not written as a constant.
  call.Function = zpxRegisterFunctionA("QEL.Wv3.IsHorzStripeBlock");
  // Returns the stripe's type, or 0 from a block that is no stripe. The record carries the
  // question in and the answers out, and the one call structure is pointed at a new record each
  // time.
  auto query = [&](const char* name, TStripeQuery* record) {
    call.Data = record;
    return BlockCallFunctionCall(Block(name), call);
  };
  TStripeQuery fresh;
  // The initial settings: type 3, order 0, moving automatically. The text loaded below changes all
  // three.
  EXPECT_EQ(query("S1", &fresh), 3);
  EXPECT_EQ(fresh.Order, 0);
  EXPECT_EQ(fresh.AutoMoveValue, 1);
  EXPECT_EQ(query("Other", &fresh), 0);

  LoadState("S1", "[Main]\r\nType=2\r\nOrder=4\r\nAutoMove=0\r\nLastTop=77\r\n");
  TStripeQuery loaded;
  EXPECT_EQ(query("S1", &loaded), 2);
  EXPECT_EQ(loaded.Order, 4);
  EXPECT_EQ(loaded.AutoMoveValue, 0);
  // Loaded outside a paste or an undo, the stripe remembers where it is.
  EXPECT_EQ(loaded.GeometryValid, 1);
  ZPX_BLOCKDIMENSIONS where{};
  where.servSize = sizeof where;
  ASSERT_TRUE(zpxGetBlockDimensions(Block("S1"), &where, 0));
  // The position comes from the block itself and not from the LastTop=77 in the loaded text.
  EXPECT_EQ(loaded.LastTop, where.Top);
  EXPECT_EQ(loaded.LastHeight, where.Height);

  const std::string saved = SaveState("S1");
  LoadState("S2", saved);
  EXPECT_EQ(SaveState("S2"), saved);

  // A record shorter than 48 bytes learns the type only.
  TStripeQuery shortRecord;
  // 40 bytes end just before SetAutoMove, at offset 40, and AutoMoveValue, at 44, so the request
  // made below lies outside the stated size.
  shortRecord.Size = 40;
  shortRecord.SetAutoMove = 1;
  shortRecord.AutoMoveValue = 1;
  EXPECT_EQ(query("S1", &shortRecord), 2);
  TStripeQuery again;
  query("S1", &again);
  // Still the 0 that was loaded: the request in the short record had no effect. It takes a full
  // record to see this.
  EXPECT_EQ(again.AutoMoveValue, 0);

  // Deleted by hand, it is no stripe any more.
  ASSERT_TRUE(Block("S1")->CallModelInMode(ZPX_BFM_MANUALDELETE, nullptr, bhlOthers, nullptr, nullptr));
  // The same 0 as from the indicator block, although the block can still be found by its name.
  EXPECT_EQ(query("S1", &again), 0);
}

}  // namespace
