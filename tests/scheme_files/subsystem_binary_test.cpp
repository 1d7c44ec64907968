#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/scheme/binary_storage_support.h"
#include "tests/scheme/recording_model_gate.h"
#include "foundation/local_mem_io.h"
#include "scheme/notify_holder.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "scheme_files/subsystem_layers_form.h"
#include "variables/builtin_var_kinds.h"
#include "variables/runtime_var.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

std::string SubBinBody(TMacroBlock& sub) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(SaveBinBody(sub, &out, 0));
  return std::string(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
}

bool SubBinLoad(TMacroBlock& sub, std::string bytes, TLoadParameters params = KeepingIds()) {
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  return LoadBinBody(sub, &in, params);
}

TVar* SubBinVar(const std::string& type, const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = nullptr;
  if (type.size() > 1 && type[0] == '{') {
    var = NewVarOfType('{', type.substr(1), nullptr, false);
  } else {
    size_t position = 0;
    var = VarFromTypeString(type, position);
  }
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

void SetField(TBlock& block, const std::string& name, const std::string& text) {
  const int32_t index = block.VarStruct->IndexOfField(name);
  block.VarStruct->GetField(index)->ParseValue(block.VarCellAddress(index, nullptr), text);
}

std::string FieldValue(TBlock& block, const std::string& name) {
  const int32_t index = block.VarStruct->IndexOfField(name);
  if (index < 0) return "<none>";
  return block.VarStruct->GetField(index)->FormatValue(block.VarCellAddress(index, nullptr), false);
}

// The structure type the fixture's variables use.
struct TSubBinTypes {
  TSubBinTypes() {
    RegisterBuiltInVarKinds();
    SchemeStructTypes.Clear();
    TStructVar type;
    type.TypeName.SetUtf8("T");
    type.AppendField(SubBinVar("D", "x"));
    type.AppendField(SubBinVar("I", "n"));
    SchemeStructTypes.AddCopy(&type);
  }
  ~TSubBinTypes() { SchemeStructTypes.Clear(); }
};

// The fixture scheme: the root holds a subsystem S with a model block whose
// variables are of every kind, with values, an auto-connection and a simple
// appearance; an input block; a plain block with a picture; a connection
// between them; S has a remark over two lines, the root two layers, a
// second configuration, a wallpaper and a bus.
void BuildSubBinFixture(TMacroBlock& root) {
  root.AddLayer("Top", false, 0);
  root.AddLayerConfig("Second", 0);
  root.Zoom = 1.5;
  root.Title = "Root title";
  root.DefaultTitle = false;
  QImage wallpaper(3, 2, QImage::Format_ARGB32);
  wallpaper.fill(qRgba(10, 20, 30, 255));
  root.Wallpaper.SetPng(wallpaper, 5);

  auto* s = new TMacroBlock(&root, "S", false);
  s->Remark.SetUtf8("two\nlines");
  s->X = 100;
  s->LayerId = root.FindLayerByName("Top")->Id;
  s->BlockNameColor = 0x00336699;  // travels in the block-name font record

  auto* model = new TRecordingBlock(s, "M", nullptr, bkModel);
  auto* vars = new TStructVar();
  const char* types[] = {"D", "F", "I", "H", "C", "L", "S", "MD", "A", "V", "{T"};
  for (int i = 0; i < 11; ++i) vars->AppendField(SubBinVar(types[i], "v" + std::to_string(i), 'I'));
  auto* holder = new TNotifyHolder();
  holder->Add("v0", "v5");
  model->SetVarStruct(vars, holder, nullptr, true);
  SetField(*model, "v0", "0.1");
  SetField(*model, "v1", "2.5");
  SetField(*model, "v2", "-40000");
  SetField(*model, "v3", "300");
  SetField(*model, "v4", "65");
  SetField(*model, "v5", "1");
  SetField(*model, "v7", "[2,3] 1.25");
  SetField(*model, "v8", "hello");
  SetRuntimeValueType(static_cast<TRuntimeVar*>(model->VarStruct->GetField(9)),
                      model->VarCellAddress(9, nullptr), "MI");
  SetField(*model, "v9", "[1,2] 7");
  SetField(*model, "v10", "{3.5, 4}");
  model->SimpleDisp = TBinTestPictures::NewSimpleDisp("M look");
  model->Model.SetSlotNames(1, "model.so", "Step");

  auto* input = new TInputBlock(s, "In");
  input->SetPortVar(SubBinVar("D", "x"));

  auto* plain = new TBlock(s, "P");
  plain->Picture = TBinTestPictures::NewPicture("P picture");

  auto* conn = new TBinTestConnection(s, 1);
  conn->Ends = {"M", "P"};
  auto* bus = new TBinTestConnection(&root, 2);
  bus->Ends = {"S", "#1"};
}

class SubsystemBinary : public ::testing::Test {
 protected:
  TSubBinTypes types_;
  TBinTestEnvironment env_;
};

// The layers of `source` written in binary and read into `target`, which
// must take the whole record.
::testing::AssertionResult LayersReadBack(TMacroBlock& source, TMacroBlock& target) {
  TLocalMemIO out;
  out.Create(0, 0);
  if (!SaveLayersBin(source, &out)) return ::testing::AssertionFailure() << "not written";
  TLocalMemIO in;
  in.Attach(out.Buffer(), out.GetPosition());
  if (!LoadLayersBin(target, &in)) return ::testing::AssertionFailure() << "not read";
  if (in.GetPosition() != out.GetPosition())
    return ::testing::AssertionFailure()
           << "read " << in.GetPosition() << " of " << out.GetPosition() << " bytes";
  return ::testing::AssertionSuccess();
}

TEST_F(SubsystemBinary, FixtureReadsBackToTheSameBytes) {
  TMacroBlock root(nullptr, "", false);
  BuildSubBinFixture(root);
  const std::string bytes = SubBinBody(root);

  TMacroBlock back(nullptr, "", true);
  ASSERT_TRUE(SubBinLoad(back, bytes));
  EXPECT_EQ(SubBinBody(back), bytes);

  auto* s = dynamic_cast<TMacroBlock*>(back.FindBlockByName("S"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Remark.Utf8(), "two\nlines");
  EXPECT_EQ(s->BlockNameColor, 0x00336699u);
  EXPECT_EQ(back.BlockNameColor, 0u);
  TBlock* model = s->FindBlockByName("M");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->GetKind(), bkModel);
  EXPECT_EQ(FieldValue(*model, "v0"), "0.1");
  EXPECT_EQ(FieldValue(*model, "v7"), "{{1.25, 1.25, 1.25}, {1.25, 1.25, 1.25}}");
  EXPECT_EQ(FieldValue(*model, "v10"), "{3.5, 4}");
  // The input block's mirror is an input of S under the port name.
  EXPECT_EQ(FieldValue(*s, "x"), "0");
  EXPECT_EQ(s->VarStruct->GetField(s->VarStruct->IndexOfField("x"))->DirLetter, 'I');
  ASSERT_NE(s->FirstConn, nullptr);
  EXPECT_EQ(static_cast<TBinTestConnection*>(s->FirstConn)->Ends[1], "P");
  EXPECT_EQ(back.Zoom, 1.5);
  EXPECT_EQ(back.LayerConfigs.size(), 2u);
}

TEST_F(SubsystemBinary, EveryCutBodyFailsCleanly) {
  TMacroBlock root(nullptr, "", false);
  BuildSubBinFixture(root);
  const std::string bytes = SubBinBody(root);
  for (size_t cut = 0; cut < bytes.size(); cut += 1) {
    TMacroBlock back(nullptr, "", true);
    ASSERT_FALSE(SubBinLoad(back, bytes.substr(0, cut))) << cut;
  }
}

// A child is made under its kind's name and takes its stored one when it
// reads it: cut short before that, it must not keep a name a sibling holds.
TEST_F(SubsystemBinary, ChildrenCutShortKeepNoNameASiblingHolds) {
  TMacroBlock source(nullptr, "", false);
  new TBlock(&source, "Block1");
  new TBlock(&source, "Q");
  const std::string bytes = SubBinBody(source);
  int shared = 0;
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TMacroBlock back(nullptr, "", true);
    SubBinLoad(back, bytes.substr(0, cut));
    std::vector<std::string> names;
    for (TBlock* b = back.FirstChild; b; b = b->Next) names.push_back(b->NameUtf8());
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) ++shared;
    for (TBlock* b = back.FirstChild; b; b = b->Next)
      EXPECT_EQ(back.FindBlockByName(b->NameUtf8()), b) << cut;
  }
  EXPECT_EQ(shared, 0);
}

// An empty subsystem's body: no children (4), no connections (4), then
// the subsystem data with the zoom at 40 and the editor flags at 48.
constexpr size_t kEmptyBodyZoom = 40;
constexpr size_t kEmptyBodyFlags = 48;

TEST_F(SubsystemBinary, StoredNoticeFlagIsIgnored) {
  for (bool stored : {false, true}) {
    TMacroBlock source(nullptr, "", false);
    source.EditorFlags = stored ? (source.EditorFlags | efNotices) : (source.EditorFlags & ~efNotices);
    const std::string bytes = SubBinBody(source);
    for (bool before : {false, true}) {
      TMacroBlock target(nullptr, "", true);
      target.EditorFlags = before ? static_cast<uint32_t>(efNotices) : 0u;
      ASSERT_TRUE(SubBinLoad(target, bytes));
      EXPECT_EQ((target.EditorFlags & efNotices) != 0, before) << stored;
      EXPECT_EQ(target.EditorFlags & ~efNotices, source.EditorFlags & ~efNotices);
    }
  }
}

TEST_F(SubsystemBinary, UnusableZoomBecomesOne) {
  TMacroBlock source(nullptr, "", false);
  const std::string bytes = SubBinBody(source);
  const double zooms[] = {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(), 2.25};
  for (double zoom : zooms) {
    std::string forged = bytes;
    std::memcpy(forged.data() + kEmptyBodyZoom, &zoom, 8);
    TMacroBlock target(nullptr, "", true);
    ASSERT_TRUE(SubBinLoad(target, forged));
    EXPECT_EQ(target.Zoom, zoom == 2.25 ? 2.25 : 1.0) << zoom;
  }
  uint32_t flags = 0;
  std::memcpy(&flags, bytes.data() + kEmptyBodyFlags, 4);
  EXPECT_EQ(flags, source.EditorFlags);
}

TEST_F(SubsystemBinary, ConnectionWithoutPointsDisappears) {
  TMacroBlock source(nullptr, "", false);
  new TBlock(&source, "A");
  auto* kept = new TBinTestConnection(&source, 1);
  kept->Ends = {"A"};
  new TBinTestConnection(&source, 1);
  TMacroBlock target(nullptr, "", true);
  ASSERT_TRUE(SubBinLoad(target, SubBinBody(source)));
  EXPECT_EQ(target.ConnectionCount(), 1);
  EXPECT_EQ(static_cast<TBinTestConnection*>(target.FirstConn)->Ends.size(), 1u);
}

// A connection cut short before its points goes as one read without points
// does: kept, it would be written and then vanish on the next read. Every
// cut body writes what reads back to the same bytes.
TEST_F(SubsystemBinary, ConnectionsCutShortKeepNoneWithoutPoints) {
  TMacroBlock source(nullptr, "", false);
  new TBlock(&source, "A");
  auto* first = new TBinTestConnection(&source, 1);
  first->Ends = {"A", "#1"};
  auto* bus = new TBinTestConnection(&source, 2);
  bus->Ends = {"A"};
  const std::string bytes = SubBinBody(source);
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    TMacroBlock back(nullptr, "", true);
    ASSERT_FALSE(SubBinLoad(back, bytes.substr(0, cut))) << cut;
    for (TConnection* c = back.FirstConn; c; c = c->Next) EXPECT_GT(c->PointCount(), 0) << cut;
    const std::string written = SubBinBody(back);
    TMacroBlock again(nullptr, "", true);
    EXPECT_TRUE(SubBinLoad(again, written)) << cut;
    EXPECT_EQ(SubBinBody(again), written) << cut;
  }
}

// A damaged file may store two children of a subsystem under one name: the
// later ones are renamed as the text reader renames them, so that a name
// finds one block and the scheme's text reads back as it was written; an
// undo step puts the names back as they were.
TEST_F(SubsystemBinary, ChildrenStoredUnderOneNameAreRenamedAsTheTextReaderDoes) {
  TMacroBlock source(nullptr, "", false);
  // Made under other names, which a new child would not give up.
  for (const char* name : {"A", "A", "B", "A"})
    (new TBlock(&source, std::string(name) + "0"))->SetName(name);
  const std::string bytes = SubBinBody(source);
  const auto names = [](TMacroBlock& sub) {
    std::vector<std::string> list;
    for (TBlock* b = sub.FirstChild; b; b = b->Next) list.push_back(b->NameUtf8());
    return list;
  };
  TMacroBlock target(nullptr, "", true);
  ASSERT_TRUE(SubBinLoad(target, bytes));
  EXPECT_EQ(names(target), (std::vector<std::string>{"A", "_dup1", "B", "_dup2"}));
  EXPECT_EQ(target.FindBlockByName("A"), target.FirstChild);

  TMacroBlock undone(nullptr, "", true);
  {
    TLoadContextScope scope(lcUndoRedo);
    ASSERT_TRUE(SubBinLoad(undone, bytes));
  }
  EXPECT_EQ(names(undone), (std::vector<std::string>{"A", "A", "B", "A"}));
}

TEST_F(SubsystemBinary, LayersWithoutEntriesGiveConfigurationsWithoutArrays) {
  TMacroBlock source(nullptr, "", false);
  for (TLayer* layer : source.Layers) delete layer;
  source.Layers.clear();
  for (TConfig* config : source.LayerConfigs) {
    config->Order.clear();
    config->Marks.clear();
  }
  // L, one configuration of name, layer, fixed, three bools (classes all
  // shown, not all current) and translation id, current, live, transid.
  TMacroBlock target(nullptr, "", false);
  ASSERT_TRUE(LayersReadBack(source, target));
  EXPECT_TRUE(target.Layers.empty());
  ASSERT_EQ(target.LayerConfigs.size(), source.LayerConfigs.size());
  EXPECT_TRUE(target.LayerConfigs[0]->Order.empty());
  EXPECT_TRUE(target.LayerConfigs[0]->Marks.empty());
}

// With configurations one of them is current after the read: an index
// naming none (-1 too) or a record stopping before the index (current
// index, live flag and last translation id cut off) gives the first, as a
// text read never leaves a scheme with configurations without a current one.
TEST_F(SubsystemBinary, CurrentConfigurationOutsideTheListIsNotKept) {
  struct Case {
    int32_t stored;
    int32_t cut;  // bytes left off the end
    int32_t expected;
  } cases[] = {{1, 0, 1}, {2, 0, 0}, {-7, 0, 0}, {-1, 0, 0}, {1, 9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored << " cut " << c.cut);
    TMacroBlock source(nullptr, "", false);
    source.AddLayerConfig("Two", 0);
    source.CurrentConfig = c.stored;
    TLocalMemIO out;
    out.Create(0, 0);
    ASSERT_TRUE(SaveLayersBin(source, &out));
    TMacroBlock target(nullptr, "", false);
    TLocalMemIO in;
    in.Attach(out.Buffer(), out.GetPosition() - c.cut);
    EXPECT_EQ(LoadLayersBin(target, &in), c.cut == 0);
    ASSERT_EQ(target.LayerConfigs.size(), 2u);
    EXPECT_EQ(target.CurrentConfig, c.expected);
  }
  // Without configurations there is none.
  TMacroBlock source(nullptr, "", false);
  source.DeleteLayerConfig(0);
  ASSERT_TRUE(source.LayerConfigs.empty());
  TMacroBlock target(nullptr, "", false);
  ASSERT_TRUE(LayersReadBack(source, target));
  EXPECT_TRUE(target.LayerConfigs.empty());
  EXPECT_EQ(target.CurrentConfig, -1);
}

// A layers record cut short keeps the layers it read; their last
// translation id is then the highest they hold, as when none is stored, so
// that a text written from them reads back the same.
TEST_F(SubsystemBinary, LayersCutShortTakeTheirHighestTranslationId) {
  TMacroBlock source(nullptr, "", false);
  source.Layers[0]->TransId = 70;
  source.LayerConfigs[0]->TransId = 40;
  source.LayerTransId = 90;
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(SaveLayersBin(source, &out));
  struct Case {
    int32_t cut;  // bytes left off the end
    int32_t expected;
  } cases[] = {{0, 90}, {4, 70}, {6, 70}};
  for (const Case& c : cases) {
    TMacroBlock target(nullptr, "", false);
    TLocalMemIO in;
    in.Attach(out.Buffer(), out.GetPosition() - c.cut);
    EXPECT_EQ(LoadLayersBin(target, &in), c.cut == 0) << c.cut;
    ASSERT_EQ(target.Layers.size(), 1u) << c.cut;
    EXPECT_EQ(target.LayerTransId, c.expected) << c.cut;
  }
}

// Each configuration read orders exactly the layers there are, each once,
// with its current layer among them; a layer id given twice keeps its first
// layer. A record that does is read as stored.
TEST_F(SubsystemBinary, ConfigurationsOrderExactlyTheLayersRead) {
  struct Case {
    const char* what;
    void (*spoil)(TMacroBlock&);  // on a subsystem with layers 1 and 2
    std::vector<int32_t> layers;
    std::vector<int32_t> order;
    std::string marks;
    int32_t current;
  } cases[] = {
      {"as stored",
       [](TMacroBlock& m) {
         m.LayerConfigs[0]->Marks = {lmHidden, lmLocked};
         m.LayerConfigs[0]->CurrentLayer = 1;
       },
       {1, 2}, {2, 1}, "-+", 1},
      {"an entry and the current layer name no layer",
       [](TMacroBlock& m) {
         m.Layers[0]->Id = 1537;
         m.LayerConfigs[0]->CurrentLayer = 1;
       },
       {1537, 2}, {2, 1537}, "**", 2},
      {"an entry given twice",
       [](TMacroBlock& m) {
         m.LayerConfigs[0]->Order = {1, 1};
         m.LayerConfigs[0]->Marks = {lmHidden, lmLocked};
       },
       {1, 2}, {1, 2}, "-*", 2},
      {"a layer id given twice",
       [](TMacroBlock& m) {
         m.Layers[1]->Id = 1;
         m.LayerConfigs[0]->Marks = {lmLocked, lmHidden};
       },
       {1}, {1}, "-", 1},
  };
  for (const Case& c : cases) {
    TMacroBlock source(nullptr, "", false);
    source.AddLayer("Top", false, 0);
    source.LayerConfigs[0]->CurrentLayer = 2;
    c.spoil(source);
    TMacroBlock target(nullptr, "", false);
    ASSERT_TRUE(LayersReadBack(source, target)) << c.what;
    std::vector<int32_t> layers;
    for (const TLayer* layer : target.Layers) layers.push_back(layer->Id);
    EXPECT_EQ(layers, c.layers) << c.what;
    ASSERT_EQ(target.LayerConfigs.size(), 1u) << c.what;
    const TConfig& config = *target.LayerConfigs[0];
    EXPECT_EQ(config.Order, c.order) << c.what;
    EXPECT_EQ(std::string(config.Marks.begin(), config.Marks.end()), c.marks) << c.what;
    EXPECT_EQ(config.CurrentLayer, c.current) << c.what;
  }
}

// The live layer state of a fixed configuration is taken the same way.
TEST_F(SubsystemBinary, LiveLayerStateOrdersTheLayersRead) {
  TMacroBlock source(nullptr, "", false);
  source.LiveLayers.CopyStateFrom(*source.LayerConfigs[0]);
  source.LiveValid = true;
  source.Layers[0]->Id = 1537;
  TMacroBlock target(nullptr, "", false);
  ASSERT_TRUE(LayersReadBack(source, target));
  ASSERT_TRUE(target.LiveValid);
  EXPECT_EQ(target.LiveLayers.Order, std::vector<int32_t>{1537});
  EXPECT_EQ(target.LiveLayers.CurrentLayer, 1537);
}

// Objects on a layer that is none go to the current layer of the current
// configuration, which is a layer of the subsystem even where the stored
// one is not.
TEST_F(SubsystemBinary, ObjectsOnAnUnknownLayerGoToAnExistingOne) {
  TMacroBlock root(nullptr, "", false);
  auto* block = new TBlock(&root, "B");
  block->LayerId = 1;
  root.Layers[0]->Id = 1537;  // the configuration still orders layer 1
  const std::string bytes = SubBinBody(root);

  TMacroBlock back(nullptr, "", true);
  ASSERT_TRUE(SubBinLoad(back, bytes));
  EXPECT_EQ(back.DefaultLayerId(), 1537);
  TBlock* read = back.FindBlockByName("B");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->LayerId, 1537);
}

TEST_F(SubsystemBinary, DeepNestingIsRefused) {
  // Each level: one child of kind 1 whose body starts the next level.
  std::string bytes;
  const int32_t one = 1;
  for (int i = 0; i < 200000; ++i) {
    bytes.append(reinterpret_cast<const char*>(&one), 4);
    bytes.append(reinterpret_cast<const char*>(&one), 4);
  }
  TMacroBlock target(nullptr, "", true);
  EXPECT_FALSE(SubBinLoad(target, bytes));
}

// Records whether each model attach came inside an attach pass.
class TAttachPassGate : public TRecordingModelGate {
 public:
  void AttachModel(TBlock*, const TDllFunction&, bool) override { AttachDepths.push_back(Depth); }
  void BeginAttachPass() override { ++Depth; }
  void EndAttachPass() override { --Depth; }
  int Depth = 0;
  std::vector<int> AttachDepths;
};

// The models of blocks read together are attached in one pass of the gate
// (each library looked up once), nested subsystems in the same pass.
TEST_F(SubsystemBinary, BlocksReadTogetherAttachTheirModelsInOnePass) {
  TMacroBlock source(nullptr, "root", false);
  auto* nested = new TMacroBlock(&source, "S", false);
  int32_t made = 0;
  for (TMacroBlock* parent : {nested, &source, &source}) {
    auto* model = new TRecordingBlock(parent, "M" + std::to_string(++made), nullptr, bkModel);
    model->Model.SetSlotNames(1, "model.so", "Step");
  }
  const std::string bytes = SubBinBody(source);
  TAttachPassGate gate;
  TMacroBlock loaded(nullptr, "root", false);
  ASSERT_TRUE(SubBinLoad(loaded, bytes));
  // S (its model inside) comes first among the root's children.
  EXPECT_EQ(gate.AttachDepths, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(gate.Depth, 0);
}

}  // namespace
