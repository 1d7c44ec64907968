// The stripes of a subsystem laid out by the program's own services: the
// adjustment a stripe asks for runs from the program's queue of delayed
// calls, moves and sizes the stripes, carries blocks and free connection
// points along, grows the work area and enters one undo record, or none
// when nothing changed.

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <set>

#include "connections/conn_point.h"
#include "execution/sync_actions.h"
#include "foundation/installed_slot.h"
#include "function_run_support.h"
#include "helper_objects/model_undo_history.h"
#include "model_api/zpx_geometry_records.h"

extern "C" int32_t zpxGetBlockDimensions(void* block, ZPX_BLOCKDIMENSIONS* dimensions,
                                         int32_t windowZoom);

namespace {

using namespace wv3test;

// An undo history that notes what the library's records held and which
// records were entered.
class TRecordingHistory : public TModelUndoHistory {
 public:
  struct TRecord : TModelUndoRecord {
    TRecord(TRecordingHistory* owner) : Owner(owner) {}
    void SaveBlock(TBlock* block, bool, bool firstImage) override {
      (firstImage ? Before : After).insert(block->NameUtf8());
    }
    void SaveConnection(TConnection*, bool firstImage) override {
      ++(firstImage ? ConnsBefore : ConnsAfter);
    }
    void SetJoinsPrevious(bool on) override { JoinsPrevious = on; }
    TRecordingHistory* Owner;
    std::set<std::string> Before, After;
    int ConnsBefore = 0, ConnsAfter = 0;
    bool JoinsPrevious = false;
  };
  bool Enabled() override { return true; }
  std::unique_ptr<TModelUndoRecord> BeginBlockEdit(TBlock*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> BeginConnEdit(TConnection*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> BeginContentEdit(TMacroBlock*) override {
    ++Begun;
    return std::make_unique<TRecord>(this);
  }
  std::unique_ptr<TModelUndoRecord> BlockAdded(TBlock*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> BlockDeleting(TBlock*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> ConnAdded(TConnection*) override { return nullptr; }
  std::unique_ptr<TModelUndoRecord> ConnDeleting(TConnection*) override { return nullptr; }
  void Add(std::unique_ptr<TModelUndoRecord> record, bool) override {
    Entered.emplace_back(static_cast<TRecord*>(record.release()));
  }
  void AddSet(std::vector<std::unique_ptr<TModelUndoRecord>>, const TModelUndoSetFlags&) override {}

  int Begun = 0;
  std::vector<std::unique_ptr<TRecord>> Entered;
};

// The stripe query record (48 bytes of 32-bit fields).
struct TStripeQueryRecord {
  int32_t Size = 48, SetBusy = 0, BusyValue = 0, Order = 0, GeometryValid = 0, LastLeft = 0,
          LastTop = 0, LastWidth = 0, LastHeight = 0, RefreshGeometry = 0, SetAutoMove = 0,
          AutoMoveValue = 0;
};

struct TStripeRect {
  int32_t Left, Top, Width, Height;
  bool operator==(const TStripeRect&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TStripeRect& r) {
  return out << "(" << r.Left << ", " << r.Top << ", " << r.Width << ", " << r.Height << ")";
}

class Wv3StripesAdjustRun : public FunctionRunTest {
 protected:
  void SetUp() override {
    FunctionRunTest::SetUp();
    modelUndoHistoryInstalled_.emplace(InstallModelUndoHistory, &history_);
  }
  void TearDown() override {
    SyncActions().Clear();
    modelUndoHistoryInstalled_.reset();
    FunctionRunTest::TearDown();
  }

  // A subsystem "Area" of the root with the given work area.
  TMacroBlock* MakeArea(int32_t width, int32_t height) {
    area_ = new TMacroBlock(Root(), "Area", false);
    area_->FieldWidth = width;
    area_->FieldHeight = height;
    return area_;
  }
  // A stripe block of `type` at the given rectangle (drawn by its model, so
  // that its size is its own).
  void AddStripe(const char* name, int32_t type, int32_t order, TStripeRect r, int autoMove = 1) {
    LibraryBlock(area_, name, kWv3Library, "HorzStripe", {});
    stripes_.push_back({name, type, order, r, autoMove});
  }
  // Attaches every model, gives the stripes their place and their settings;
  // the load makes each remember where it is.
  void Finish(int extraModels = 0) {
    QStringList errors;
    ASSERT_EQ(AttachStoredModels(Root(), &errors), static_cast<int>(stripes_.size()) + extraModels)
        << errors.join(u'\n').toStdString();
    for (const auto& s : stripes_) {
      TBlock* b = area_->FindBlockByName(s.Name);
      b->ModelFlags |= bmDraw;
      b->X = s.Where.Left;
      b->Y = s.Where.Top;
      b->BlockData.Width = s.Where.Width;
      b->BlockData.Height = s.Where.Height;
      EngineModelGate().LoadModelText(b,
                                      "[Main]\r\nType=" + std::to_string(s.Type) +
                                          "\r\nOrder=" + std::to_string(s.Order) +
                                          "\r\nAutoMove=" + std::to_string(s.AutoMove) + "\r\n",
                                      {});
    }
  }
  TBlock* In(const char* name) { return area_->FindBlockByName(name); }
  TStripeRect RectOf(const char* name) {
    ZPX_BLOCKDIMENSIONS d{};
    d.servSize = sizeof d;
    EXPECT_TRUE(zpxGetBlockDimensions(In(name), &d, 0)) << name;
    return {d.Left, d.Top, d.Width, d.Height};
  }
  TStripeQueryRecord Query(const char* name) {
    ZPX_FUNCTIONCALLDATA call{};
    call.Function = zpxRegisterFunctionA("QEL.Wv3.IsHorzStripeBlock");
    TStripeQueryRecord record;
    call.Data = &record;
    BlockCallFunctionCall(In(name), call);
    return record;
  }
  // The library's delayed-call entry with a request text as the program
  // hands it over.
  int32_t CallAdjust(int32_t mode, const std::string& text) {
    void* library = dlopen(kWv3Library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    if (!library) return -1;
    auto fn = reinterpret_cast<int32_t (*)(int32_t, void*, const char*)>(
        dlsym(library, "StripesAdjust"));
    EXPECT_NE(fn, nullptr);
    const int32_t answer = fn ? fn(mode, nullptr, text.c_str()) : -1;
    dlclose(library);
    return answer;
  }
  // A plain block of the library at (x, y).
  void AddPlainBlock(const char* name, int32_t x, int32_t y) {
    TDllBlock* b = LibraryBlock(area_, name, kWv3Library, "ColorConn",
                                {{"S", "Start", 'i'}, {"S", "Ready", 'o'}, {"L", "on", 'i'}, {"L", "applied", 'o'}});
    b->X = x;
    b->Y = y;
  }

  struct TStripeSpec {
    const char* Name;
    int32_t Type, Order;
    TStripeRect Where;
    int AutoMove;
  };
  std::vector<TStripeSpec> stripes_;
  TMacroBlock* area_ = nullptr;
  TRecordingHistory history_;
  std::optional<TInstallScope<TModelUndoHistory*>> modelUndoHistoryInstalled_;
};

// Headers 40 and 60 high, stripes of 50 and 200 below them; the first
// stripe has just been made 100 high, so the second one slides down by 50.
TEST_F(Wv3StripesAdjustRun, AMovedStripeCarriesItsObjectsAndGrowsTheWorkArea) {
  MakeArea(1000, 300);
  AddStripe("H1", 1, 0, {0, 0, 1000, 40});
  AddStripe("H2", 1, 1, {0, 40, 1000, 60});
  AddStripe("S1", 3, 0, {0, 100, 1000, 50});
  AddStripe("S2", 3, 1, {0, 150, 1000, 200});
  AddPlainBlock("InS2", 300, 170);
  AddPlainBlock("InS1", 300, 120);
  AddPlainBlock("Below", 300, 600);
  // A connection between the plain blocks bent at a free point in the
  // second stripe and one below every stripe.
  auto* c = new TPlainConnection(area_);
  c->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "InS1", "applied"));
  c->Points.push_back(std::make_unique<TConnInternalPoint>(400, 200));
  c->Points.push_back(std::make_unique<TConnInternalPoint>(400, 700));
  auto input = std::make_unique<TConnBlockPoint>(0, 0, "InS2", "on");
  input->Flags |= cpfInput;
  c->Points.push_back(std::move(input));
  Finish(3);
  In("S1")->BlockData.Height = 100;

  ASSERT_EQ(CallAdjust(13, ":Area\n-1\n1"), 1);

  EXPECT_EQ(RectOf("H1"), (TStripeRect{0, 0, 1000, 40}));
  EXPECT_EQ(RectOf("S1"), (TStripeRect{0, 100, 1000, 100}));
  EXPECT_EQ(RectOf("S2"), (TStripeRect{0, 200, 1000, 200}));
  EXPECT_EQ(In("InS2")->Y, 220);
  EXPECT_EQ(In("InS2")->X, 300);
  EXPECT_EQ(In("InS1")->Y, 120);
  EXPECT_EQ(In("Below")->Y, 600);
  EXPECT_EQ(c->Points[1]->GetPosition(false).y, 250);
  EXPECT_EQ(c->Points[2]->GetPosition(false).y, 700);
  // 40 + 60 + 100 + 200: the work area grows to hold them, its width kept.
  EXPECT_EQ(area_->FieldWidth, 1000);
  EXPECT_EQ(area_->FieldHeight, 400);

  // One record, entered joined to the edit before, holding what moved.
  ASSERT_EQ(history_.Entered.size(), 1u);
  const auto& record = *history_.Entered[0];
  EXPECT_TRUE(record.JoinsPrevious);
  EXPECT_EQ(record.Before, (std::set<std::string>{"S2", "InS2"}));
  EXPECT_EQ(record.After, record.Before);
  EXPECT_EQ(record.ConnsBefore, 1);
  EXPECT_EQ(record.ConnsAfter, 1);

  // The stripes remember their new places.
  const TStripeQueryRecord s2 = Query("S2");
  EXPECT_EQ(s2.GeometryValid, 1);
  EXPECT_EQ(s2.LastTop, 200);

  // The grown work area made every stripe ask once more; those
  // adjustments find nothing to change and enter no record.
  EXPECT_EQ(SyncActions().Count(), 4);
  const int begun = history_.Begun;
  SyncActions().Run();
  EXPECT_EQ(history_.Begun, begun + 4);
  EXPECT_EQ(history_.Entered.size(), 1u);
  EXPECT_EQ(In("InS2")->Y, 220);
  EXPECT_EQ(RectOf("S2"), (TStripeRect{0, 200, 1000, 200}));
  EXPECT_EQ(SyncActions().Count(), 0);

  // Released, a stripe asks again when the user moves it.
  In("S2")->CallModelInMode(ZPX_BFM_MOVED, nullptr, bhlOthers, nullptr, nullptr);
  EXPECT_EQ(SyncActions().Count(), 1);
}

TEST_F(Wv3StripesAdjustRun, WithAutoMoveOffInEveryStripeObjectsStay) {
  for (const int autoMove : {0, 1}) {
    SyncActions().Clear();
    NewScheme();
    stripes_.clear();
    history_.Entered.clear();
    MakeArea(1000, 600);
    AddStripe("S1", 3, 0, {0, 0, 1000, 50}, autoMove);
    AddStripe("S2", 3, 1, {0, 50, 1000, 100}, autoMove);
    AddPlainBlock("InS2", 300, 80);
    Finish(1);
    In("S1")->BlockData.Height = 80;
    ASSERT_EQ(CallAdjust(13, ":Area\n-1\n1"), 1);
    EXPECT_EQ(RectOf("S2"), (TStripeRect{0, 80, 1000, 100})) << autoMove;
    EXPECT_EQ(In("InS2")->Y, autoMove ? 110 : 80) << autoMove;
    EXPECT_EQ(history_.Entered.size(), 1u) << autoMove;
  }
}

TEST_F(Wv3StripesAdjustRun, AStripeMovedByTheUserIsLaidOutFromTheProgramsQueue) {
  MakeArea(1000, 500);
  AddStripe("L", 2, 0, {0, 0, 80, 100});
  AddStripe("R", 4, 0, {900, 0, 150, 100});
  AddStripe("S", 3, 0, {300, 50, 400, 100});
  Finish();
  // Moved by the user: the stripe queues its request, which the program
  // runs once the edit is over.
  In("S")->CallModelInMode(ZPX_BFM_MOVED, nullptr, bhlOthers, nullptr, nullptr);
  ASSERT_EQ(SyncActions().Count(), 1);
  EXPECT_EQ(RectOf("S"), (TStripeRect{300, 50, 400, 100}));
  SyncActions().Run();
  EXPECT_EQ(RectOf("S"), (TStripeRect{80, 0, 770, 100}));
  EXPECT_EQ(RectOf("L"), (TStripeRect{0, 0, 80, 100}));
  EXPECT_EQ(RectOf("R"), (TStripeRect{850, 0, 150, 100}));
  EXPECT_EQ(history_.Entered.size(), 1u);
  // The moves the adjustment made asked for no further adjustment.
  EXPECT_EQ(SyncActions().Count(), 0);
}

TEST_F(Wv3StripesAdjustRun, RequestsThatAdjustNothingEnterNoRecord) {
  MakeArea(1000, 300);
  AddStripe("S", 3, 0, {0, 0, 1000, 100});
  AddPlainBlock("P", 10, 10);
  Finish(1);
  struct Case {
    const char* Name;
    int32_t Mode;
    std::string Text;
    int32_t Answer;
  } const cases[] = {
      {"already in place", 13, ":Area\n-1\n1", 1},
      {"a subsystem that does not exist", 13, ":Gone\n-1\n1", 1},
      {"two lines only", 13, ":Area\n-1", 1},
      {"another mode", 1, ":Area\n-1\n1", 0},
      {"without undo", 13, ":Area\n-1\n0", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CallAdjust(c.Mode, c.Text), c.Answer) << c.Name;
    EXPECT_TRUE(history_.Entered.empty()) << c.Name;
    EXPECT_EQ(RectOf("S"), (TStripeRect{0, 0, 1000, 100})) << c.Name;
  }
  // Asked without undo, a real change is made but no record is entered.
  In("S")->X = 200;
  ASSERT_EQ(CallAdjust(13, ":Area\n-1\n0"), 1);
  EXPECT_EQ(RectOf("S"), (TStripeRect{0, 0, 1000, 100}));
  EXPECT_TRUE(history_.Entered.empty());
}

TEST_F(Wv3StripesAdjustRun, ANamedNewStripeTakesTheLayerOfTheLastOne) {
  MakeArea(1000, 300);
  AddStripe("S1", 3, 0, {0, 0, 1000, 100});
  AddStripe("S2", 3, 1, {0, 100, 1000, 100});
  AddStripe("New", 3, 2, {100, 400, 500, 60});
  const int32_t layer = area_->AddLayer("Stripes", false, 0);
  Finish();
  In("S2")->LayerId = layer;
  const int32_t ownLayer = In("New")->LayerId;
  ASSERT_NE(ownLayer, layer);

  // A named block that no longer exists: adjusted without placing.
  ASSERT_EQ(CallAdjust(13, ":Area\n-1\n1\n:Area:Gone"), 1);
  EXPECT_EQ(RectOf("New"), (TStripeRect{0, 200, 1000, 60}));
  EXPECT_EQ(In("New")->LayerId, ownLayer);

  In("New")->X = 50;
  ASSERT_EQ(CallAdjust(13, ":Area\n-1\n1\n:Area:New"), 1);
  EXPECT_EQ(In("New")->LayerId, layer);
  EXPECT_EQ(RectOf("New"), (TStripeRect{0, 200, 1000, 60}));
}

}  // namespace
