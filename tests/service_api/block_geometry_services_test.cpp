// How models read and change block and connection geometry, the drawing
// order, block comments and setup names, and the editor window parameters
// of a subsystem.

#include <gtest/gtest.h>

#include <QFont>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../connections/conn_test_support.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/sync_actions.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/service_window_hooks.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_model_call_gate.h"

namespace {

class TGeoModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// A child that records the modes its model would be called in.
class TGeoProbeBlock : public TGeoModelBlock {
 public:
  using TGeoModelBlock::TGeoModelBlock;
  // Records the mode instead of passing it on, so D needs no model of its own.
  void CallModeWithData(int32_t mode, void*, int32_t*, bool) override { Modes.push_back(mode); }
  std::vector<int32_t> Modes;
};

// Root: blocks A, B, C, D (in this order), subsystem S holding block E;
// connections K1, K2, K3 in the root, K4 in S.
struct TGeoScheme {
  TMacroBlock Root{nullptr, "", false};
  // The order of these members is the order of the children, and each name is one letter, so the
  // starting order reads "ABCDS". E and K4 lie in S to serve as partners with another parent.
  TBlock* A = new TGeoModelBlock(&Root, "A");
  TBlock* B = new TGeoModelBlock(&Root, "B");
  TBlock* C = new TGeoModelBlock(&Root, "C");
  TGeoProbeBlock* D = new TGeoProbeBlock(&Root, "D");
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TBlock* E = new TGeoModelBlock(S, "E");
  TPlainConnection* K1 = new TPlainConnection(&Root);
  TPlainConnection* K2 = new TPlainConnection(&Root);
  TPlainConnection* K3 = new TPlainConnection(&Root);
  TPlainConnection* K4 = new TPlainConnection(S);

  TGeoScheme() { SetServiceRootSystem(&Root); }
  ~TGeoScheme() { SetServiceRootSystem(nullptr); }

  std::string BlockOrder() {
    std::string names;
    for (TBlock* b = Root.FirstChild; b; b = b->Next) names += b->NameUtf8();
    return names;
  }
  std::string ConnOrder() {
    std::string names;
    for (TConnection* c = Root.FirstConn; c; c = c->Next)
      names += c == K1 ? "1" : c == K2 ? "2" : c == K3 ? "3" : "?";
    return names;
  }
};

// Records the main-window commands and runs them when asked, as the main
// window does later on its own thread, and the look operations a rectangle
// change asks for.
class TGeoCommandHooks : public TServiceWindowHooks {
 public:
  TInstallScope<TServiceWindowHooks*> installed_{InstallServiceWindowHooks, this};
  void* AppWindowHandle() override { return &appWindow; }
  void* MainWindowHandle() override { return &mainWindow; }
  TBlock* ActiveRegisteredBlock() override { return Active; }
  void QueueMainCommand(int32_t code, int32_t number, const std::string& text1,
                        const std::string& text2) override {
    // Kept but not run, so that a test can look at the tree between the request and its effect.
    Commands.push_back({code, number, text1, text2});
  }
  void RunCommands() {
    // Commands with another code are dropped by the clear below without being run.
    for (const TCommand& c : Commands)
      if (c.Code == kMainCommandBlockOrder) RunBlockOrderCommand(c.Number, c.Text1, c.Text2);
    Commands.clear();
  }
  struct TCommand {
    int32_t Code;
    int32_t Number;
    std::string Text1, Text2;
  };
  std::vector<TCommand> Commands;
  TBlock* Active = nullptr;
  int appWindow = 0;
  int mainWindow = 0;

  // The look operations a rectangle change asks for.
  void SetSimpleDispSize(TBlockSimpleDispParams* params, int32_t width, int32_t height) override {
    Sized = params;
    Width = width;
    Height = height;
  }
  bool FitPicture(TGraphContainer* picture, int32_t left, int32_t top, int32_t width,
                  int32_t height, int32_t& offsetX, int32_t& offsetY) override {
    Fitted = picture;
    // Shifted by 3 and 4, so that a block placed by the fit can be told from one placed at the
    // requested corner.
    offsetX = left + 3;
    offsetY = top + 4;
    return true;
  }
  void ApplySysWinParams(TSysWinForm* window) override { Applied.push_back(window); }
  std::vector<TSysWinForm*> Applied;
  TBlockSimpleDispParams* Sized = nullptr;
  TGraphContainer* Fitted = nullptr;
  int32_t Width = 0, Height = 0;
};

ZPX_BLOCKDIMENSIONS GeoFilledDimensions(int32_t servSize) {
  ZPX_BLOCKDIMENSIONS d;
  // Bytes a service does not write keep this pattern, so whole records can be compared with
  // memcmp. The size is set after the fill.
  std::memset(&d, 0x5A, sizeof d);
  d.servSize = servSize;
  return d;
}

}  // namespace

TEST(BlockGeometry, DimensionsNeedTheWholeRecordAndFollowTheWindowZoom) {
  TGeoScheme s;
  s.A->X = 10;
  s.A->Y = 20;
  s.Root.Zoom = 2.0;
  // 52 bytes reach to the end of Height and are enough; the 48 used further down are not.
  ZPX_BLOCKDIMENSIONS plain = GeoFilledDimensions(52);
  ASSERT_EQ(zpxGetBlockDimensions(s.A, &plain, 0), 1);
  EXPECT_EQ(plain.BlockX, 10);
  EXPECT_EQ(plain.BlockY, 20);
  EXPECT_EQ(plain.Left, 10);
  EXPECT_EQ(plain.Top, 20);
  EXPECT_GT(plain.Width, 0);
  ZPX_BLOCKDIMENSIONS zoomed = GeoFilledDimensions(56);
  // The flag multiplies by the window's zoom: with 2.0 the place 10, 20 becomes 20, 40 and the
  // width doubles.
  ASSERT_EQ(zpxGetBlockDimensions(s.A, &zoomed, 1), 1);
  EXPECT_EQ(zoomed.BlockX, 20);
  EXPECT_EQ(zoomed.Top, 40);
  EXPECT_EQ(zoomed.Width, 2 * plain.Width);

  // A record that ends before Height is left as it was.
  ZPX_BLOCKDIMENSIONS shortRecord = GeoFilledDimensions(48);
  const ZPX_BLOCKDIMENSIONS before = shortRecord;
  EXPECT_EQ(zpxGetBlockDimensions(s.A, &shortRecord, 0), 0);
  // Refusal must come before the first write, so even the fields that would fit stay as they were.
  EXPECT_EQ(std::memcmp(&shortRecord, &before, sizeof before), 0);
  EXPECT_EQ(zpxGetBlockDimensionsEx(s.A, &shortRecord, 0), 0);
  EXPECT_EQ(zpxGetBlockDimensions(nullptr, &plain, 0), 0);
  EXPECT_EQ(zpxGetBlockDimensions(s.A, nullptr, 0), 0);
  // A connection is a valid object, but not a block, and is refused.
  EXPECT_EQ(zpxGetBlockDimensions(s.K1, &plain, 0), 0);

  // Outside calculation mode the displaced form is the plain one; a hidden
  // block still has its rectangle.
  s.A->Options |= boHidden;
  for (int32_t flags : {0, ZPX_BDIM_WINDOWZOOM}) {
    // Both records start from the same fill, so the comparison also shows that both calls write
    // the same fields.
    ZPX_BLOCKDIMENSIONS a = GeoFilledDimensions(56), b = GeoFilledDimensions(56);
    ASSERT_EQ(zpxGetBlockDimensionsEx(s.A, &a, flags), 1);
    ASSERT_EQ(zpxGetBlockDimensionsEx(s.A, &b, flags | ZPX_BDIM_DISPLACED), 1);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "flags " << flags;
    EXPECT_GT(a.Width, 0);
  }
}

TEST(BlockGeometry, ConnectionDimensionsAreTheBoundsOfItsPoints) {
  TGeoScheme s;
  s.K1->AddPoint(std::make_unique<TConnInternalPoint>(30, 40));
  s.K1->AddPoint(std::make_unique<TConnInternalPoint>(130, 90));
  // The line names its ends by index, so both points have to be added first.
  s.K1->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  ZPX_BLOCKDIMENSIONS d = GeoFilledDimensions(56);
  ASSERT_EQ(zpxGetConnDimensions(s.K1, &d, 0), 1);
  EXPECT_EQ(d.BlockX, d.Left);
  EXPECT_EQ(d.BlockY, d.Top);
  // The bounds may be wider than the points, so the checks only ask that both points lie inside.
  EXPECT_LE(d.Left, 30);
  EXPECT_LE(d.Top, 40);
  EXPECT_GE(d.Left + d.Width, 130);
  EXPECT_GE(d.Top + d.Height, 90);
  // Without segments: the empty rectangle, still 1.
  ZPX_BLOCKDIMENSIONS empty = GeoFilledDimensions(56);
  ASSERT_EQ(zpxGetConnDimensions(s.K2, &empty, 1), 1);
  EXPECT_EQ(empty.Left, 0);
  EXPECT_EQ(empty.Top, 0);
  // The empty rectangle has width and height -1, so a caller must not take a return of 1 as a
  // promise of a usable size.
  EXPECT_EQ(empty.Width, -1);
  EXPECT_EQ(empty.Height, -1);
  ZPX_BLOCKDIMENSIONS shortRecord = GeoFilledDimensions(48);
  EXPECT_EQ(zpxGetConnDimensions(s.K1, &shortRecord, 0), 0);
  EXPECT_EQ(zpxGetConnDimensions(s.A, &d, 0), 0);
}

TEST(BlockGeometry, BlockOrderChangesOnlyWhenTheQueuedCommandRuns) {
  struct TCase {
    int32_t Mode;
    const char* Block;
    const char* Other;  // null: none
    const char* Expected;
  };
  // Mode 0 makes the block first, 1 last, 2 puts it just after the other and 3 just before it.
  // Traced for A after C: without A the order is BCDS, and A behind C gives BCADS. A missing
  // partner in mode 2 and the unknown mode 7 change nothing.
  const TCase cases[] = {
      {0, "C", nullptr, "CABDS"},
      {1, "B", nullptr, "ACDSB"},
      {2, "A", "C", "BCADS"},
      {3, "D", "B", "ADBCS"},
      {3, "C", "A", "CABDS"},   // the other is first: the block becomes first
      {2, "A", nullptr, "ABCDS"},
      {3, "B", "C", "ABCDS"},   // already just before it
      {7, "D", "A", "ABCDS"},
  };
  for (const TCase& c : cases) {
    TGeoScheme s;
    TGeoCommandHooks hooks;
    void* other = c.Other ? s.Root.FindBlockByName(c.Other) : nullptr;
    zpxSetBlockOrder(s.Root.FindBlockByName(c.Block), c.Mode, other);
    // One command is queued in every row, even where the order stays the same: the mode is judged
    // when the command runs, not when it is asked for.
    ASSERT_EQ(hooks.Commands.size(), 1u) << "mode " << c.Mode;
    EXPECT_EQ(hooks.Commands[0].Code, -1);
    EXPECT_EQ(s.BlockOrder(), "ABCDS") << "nothing changes before the command runs";
    hooks.RunCommands();
    EXPECT_EQ(s.BlockOrder(), c.Expected) << "mode " << c.Mode << " " << c.Block;
  }
  // Another parent, a connection or a stale id: nothing is queued or moved.
  TGeoScheme s;
  TGeoCommandHooks hooks;
  // E has another parent than A, so there is no common order to change.
  zpxSetBlockOrder(s.A, 2, s.E);
  zpxSetBlockOrder(s.K1, 0, nullptr);
  EXPECT_TRUE(hooks.Commands.empty());
  // The command carries the block as text, not as a pointer, because the block may be gone by the
  // time it runs. Text that matches no block, or is no id at all, must be ignored.
  RunBlockOrderCommand(0, "FFFFFFFF", "");
  RunBlockOrderCommand(0, "xyz", "");
  EXPECT_EQ(s.BlockOrder(), "ABCDS");
}

TEST(BlockGeometry, ConnectionOrderChangesAtOnce) {
  struct TCase {
    int32_t Mode;
    int32_t Conn;
    int32_t Other;  // 0 none, 4 the connection of the subsystem
    const char* Expected;
  };
  // The modes are those of the blocks, but without a queue. Traced for 3 before 2: without 3 the
  // order is 12, and putting it before 2 gives 132. K4 from the subsystem is no partner for K1, so
  // that row stays 123.
  const TCase cases[] = {
      {0, 3, 0, "312"}, {1, 1, 0, "231"}, {2, 1, 2, "213"}, {3, 3, 2, "132"},
      {3, 2, 1, "213"}, {2, 1, 4, "123"}, {2, 1, 0, "123"}, {5, 1, 2, "123"},
      {1, 3, 0, "123"},
  };
  for (const TCase& c : cases) {
    TGeoScheme s;
    // Null at index 0 lets 0 in the table stand for no partner and makes the other numbers match
    // the names.
    TPlainConnection* conns[] = {nullptr, s.K1, s.K2, s.K3, s.K4};
    zpxSetConnOrder(conns[c.Conn], c.Mode, conns[c.Other]);
    EXPECT_EQ(s.ConnOrder(), c.Expected) << "mode " << c.Mode << " conn " << c.Conn;
  }
}

TEST(BlockGeometry, SetupNameCommentDescriptionAndMove) {
  TGeoScheme s;
  s.A->SetupText = "Old";
  // The argument steers two things, the setup flag and the text. An empty name sets the flag and
  // keeps the text "Old"; "$" sets the flag and empties the text.
  zpxSetBlockSetupFuncNameA(s.A, "");
  EXPECT_TRUE(s.A->ModelFlags & bmSetup);
  EXPECT_EQ(s.A->SetupText, "Old");
  zpxSetBlockSetupFuncNameA(s.A, "$");
  EXPECT_TRUE(s.A->ModelFlags & bmSetup);
  EXPECT_EQ(s.A->SetupText, "");
  zpxSetBlockSetupFuncNameW(s.A, u"Настройка");
  EXPECT_EQ(s.A->SetupText, "Настройка");
  // Null switches the setup off but keeps the name, so the text is still there afterwards.
  zpxSetBlockSetupFuncNameW(s.A, nullptr);
  EXPECT_FALSE(s.A->ModelFlags & bmSetup);
  EXPECT_EQ(s.A->SetupText, "Настройка");
  zpxSetBlockSetupFuncNameA(s.K1, "x");  // a connection is refused untouched

  zpxSetBlockCommentW(s.B, u"комментарий");
  ZPX_BLOCKDESCRIPTION d{};
  d.servSize = sizeof d;
  ASSERT_EQ(zpxGetBlockDescription(s.B, &d), 1);
  // The comment was set as a wide text and is read here as UTF-8.
  EXPECT_STREQ(d.BlockCommentA, "комментарий");
  EXPECT_EQ(d.Block, s.B);
  zpxSetBlockCommentA(s.B, "note");
  ASSERT_EQ(zpxGetBlockDescription(s.B, &d), 1);
  EXPECT_STREQ(d.BlockCommentA, "note");
  EXPECT_EQ(zpxGetBlockDescription(nullptr, &d), 0);
  EXPECT_EQ(zpxGetBlockDescription(s.B, nullptr), 0);
  EXPECT_EQ(zpxGetBlockDescription(s.K1, &d), 0);

  zpxMoveBlock(s.C, 70, 80);
  EXPECT_EQ(s.C->X, 70);
  EXPECT_EQ(s.C->Y, 80);
  // C has no simple appearance, no picture and no model that draws, so there is nothing to take
  // the size 50 by 60.
  zpxSetBlockRect(s.C, 5, 6, 50, 60);  // a plain look only moves
  EXPECT_EQ(s.C->X, 5);
  EXPECT_EQ(s.C->Y, 6);
}

TEST(BlockGeometry, WindowHandlesAndTheActiveWindowBlock) {
  TGeoScheme s;
  // With no window hooks installed the three services answer null rather than fail.
  EXPECT_EQ(zpxGetAppWindowHandle(), nullptr);
  EXPECT_EQ(zpxGetMainWindow(), nullptr);
  EXPECT_EQ(zpxGetTopWindowBlock(), nullptr);
  TGeoCommandHooks hooks;
  EXPECT_EQ(zpxGetAppWindowHandle(), &hooks.appWindow);
  EXPECT_EQ(zpxGetMainWindow(), &hooks.mainWindow);
  hooks.Active = s.S;
  EXPECT_EQ(zpxGetTopWindowBlock(), s.S);
  // A block that is gone by now is not handed out.
  hooks.Active = reinterpret_cast<TBlock*>(&hooks.appWindow);
  EXPECT_EQ(zpxGetTopWindowBlock(), nullptr);
}

TEST(EditorParameters, WorkspaceTellsTheModelsOnlyOfAChange) {
  TGeoScheme s;
  s.Root.FieldWidth = 800;
  s.Root.FieldHeight = 600;
  // The size is already 800 by 600: the call succeeds, but D is not told.
  EXPECT_EQ(zpxSetEditorWorkspace(&s.Root, 800, 600), 1);
  EXPECT_TRUE(s.D->Modes.empty());
  EXPECT_EQ(zpxSetEditorWorkspace(&s.Root, 1000, 700), 1);
  EXPECT_EQ(s.Root.FieldWidth, 1000);
  EXPECT_EQ(s.Root.FieldHeight, 700);
  // One call to the model although both width and height changed.
  EXPECT_EQ(s.D->Modes.size(), 1u);
  EXPECT_EQ(zpxSetEditorWorkspace(s.A, 10, 10), 0);

  s.Root.WinLeft = 11;
  s.Root.WinTop = 12;
  s.Root.WinWidth = 300;
  s.Root.WinHeight = 200;
  s.Root.ScrollX = 5;
  s.Root.ScrollY = 6;
  int32_t left = 0, top = 0, width = 0, height = 0, scrollX = 0, scrollY = 0;
  ASSERT_EQ(zpxGetEditorWinAndScroll(&s.Root, &left, &top, &width, &height, &scrollX, &scrollY), 1);
  // Six different values, so that two outputs filled in the wrong order would show.
  EXPECT_EQ((std::vector<int32_t>{left, top, width, height, scrollX, scrollY}),
            (std::vector<int32_t>{11, 12, 300, 200, 5, 6}));
  // Each output may be null, so a caller can ask for a single value.
  EXPECT_EQ(zpxGetEditorWinAndScroll(&s.Root, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     &scrollY), 1);
  EXPECT_EQ(zpxGetEditorWinAndScroll(s.A, &left, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

  ZPX_EDITORPARAMETERS p;
  std::memset(&p, 0, sizeof p);
  p.servSize = sizeof p;
  ASSERT_EQ(zpxGetEditorParameters(&s.Root, &p), 1);
  EXPECT_EQ(p.WorkWidth, 1000);
  EXPECT_EQ(p.WinLeft, 11);
  // Too short to be filled: 1, nothing written.
  ZPX_EDITORPARAMETERS small;
  std::memset(&small, 0, sizeof small);
  small.servSize = 16;
  // Unlike the dimensions above, a short record is not an error here: a caller cannot tell from
  // the 1 that its fields were filled.
  EXPECT_EQ(zpxGetEditorParameters(&s.Root, &small), 1);
  EXPECT_EQ(small.WorkWidth, 0);
  EXPECT_EQ(zpxGetEditorParameters(s.A, &p), 0);
}

TEST(EditorParameters, FontsNeedAWholeRecord) {
  TGeoScheme s;
  s.Root.BlockNameFont = QFont(QStringLiteral("Courier"));
  // The two fonts differ in family, size and style, so mixing up number 0, the block names, and 1,
  // the variable names, would show.
  s.Root.BlockNameFont.setPixelSize(13);
  s.Root.BlockNameFont.setBold(true);
  s.Root.VarNameFont = QFont(QStringLiteral("Arial"));
  s.Root.VarNameFont.setPixelSize(9);
  s.Root.VarNameFont.setItalic(true);

  ZPX_LOGFONTW wide;
  int32_t height = 0;
  // 60 bytes hold the narrow record, with 32 bytes of name, but not the wide one, whose name takes
  // 64.
  EXPECT_EQ(zpxGetEditorFontW(&s.Root, 0, &wide, 60, &height), 0);
  ASSERT_EQ(zpxGetEditorFontW(&s.Root, 0, &wide, sizeof wide, &height), 1);
  EXPECT_EQ(std::u16string(wide.lfFaceName), u"Courier");
  // In a LOGFONT a negative height is the height of the characters, so 13 pixels become -13. Bold
  // gives weight 700 and the normal font below 400.
  EXPECT_EQ(wide.lfHeight, -13);
  EXPECT_EQ(wide.lfWeight, 700);
  EXPECT_EQ(height, -13);

  ZPX_LOGFONTA narrow;
  ASSERT_EQ(zpxGetEditorFontA(&s.Root, 1, &narrow, 60, &height), 1);
  EXPECT_STREQ(narrow.lfFaceName, "Arial");
  EXPECT_EQ(narrow.lfItalic, 1);
  EXPECT_EQ(narrow.lfWeight, 400);
  EXPECT_EQ(height, -9);
  // One byte short of the whole record is refused.
  EXPECT_EQ(zpxGetEditorFontA(&s.Root, 1, &narrow, 59, &height), 0);
  // Only the height asked for.
  height = 0;
  EXPECT_EQ(zpxGetEditorFontA(&s.Root, 0, nullptr, 0, &height), 1);
  EXPECT_EQ(height, -13);
  // A long name is cut to 31 code units, never inside a character.
  s.Root.VarNameFont.setFamily(QString(20, QChar(0x0416)));
  ASSERT_EQ(zpxGetEditorFontA(&s.Root, 1, &narrow, 60, &height), 1);
  EXPECT_EQ(std::string(narrow.lfFaceName), QString(15, QChar(0x0416)).toStdString());
  s.Root.VarNameFont.setFamily(QString(40, QChar(0x0416)));
  ASSERT_EQ(zpxGetEditorFontW(&s.Root, 1, &wide, sizeof wide, &height), 1);
  // In the wide form a letter is one unit, so 31 of the 40 fit and the last place holds the
  // terminating zero.
  EXPECT_EQ(std::u16string(wide.lfFaceName).size(), 31u);
  EXPECT_EQ(zpxGetEditorFontA(&s.Root, 2, &narrow, 60, &height), 0);
  EXPECT_EQ(zpxGetEditorFontA(s.A, 0, &narrow, 60, &height), 0);
}

TEST(BlockGeometry, RectangleByLook) {
  TGeoScheme s;
  TGeometryNotices gate;  // models answer 0: a proposed size is accepted
  TGeoCommandHooks hooks;
  // Lends its address to the looks below. The hooks only note the pointer, so nothing is read
  // through it.
  int lookStandIn = 0;

  // A block drawn by its model is resized by the model's call, then moved.
  s.A->ModelFunc = reinterpret_cast<void*>(&ConnTestModel);
  // Both the model function and this flag are needed for the size to go through the model's resize
  // call.
  s.A->ModelFlags |= bmDraw;
  zpxSetBlockRect(s.A, 10, 20, 64, 48);
  EXPECT_EQ(s.A->X, 10);
  EXPECT_EQ(s.A->Y, 20);
  EXPECT_EQ(s.A->BlockData.Width, 64);
  EXPECT_EQ(s.A->BlockData.Height, 48);
  EXPECT_NE(std::find(gate.OtherModes.begin(), gate.OtherModes.end(), ZPX_BFM_RESIZE),
            gate.OtherModes.end());

  // A simple appearance moves and takes the size.
  s.B->SimpleDisp = reinterpret_cast<TBlockSimpleDispParams*>(&lookStandIn);
  zpxSetBlockRect(s.B, 30, 40, 25, 15);
  EXPECT_EQ(hooks.Sized, s.B->SimpleDisp);
  EXPECT_EQ(hooks.Width, 25);
  EXPECT_EQ(hooks.Height, 15);
  EXPECT_EQ(s.B->X, 30);
  EXPECT_EQ(s.B->Y, 40);
  // Taken away before the scheme is destroyed, as the pointer does not lead to a real appearance.
  s.B->SimpleDisp = nullptr;

  // A picture is fitted and the block goes where the fit puts it.
  s.C->Picture = reinterpret_cast<TGraphContainer*>(&lookStandIn);
  zpxSetBlockRect(s.C, 50, 60, 70, 80);
  EXPECT_EQ(hooks.Fitted, s.C->Picture);
  // 50 + 3 and 60 + 4: the block takes the offsets that FitPicture returns, not the corner that
  // was asked for.
  EXPECT_EQ(s.C->X, 53);
  EXPECT_EQ(s.C->Y, 64);
  s.C->Picture = nullptr;
}

namespace {

}  // namespace

TEST(EditorParameters, WorkspaceWindowUpdateWaitsWhileTheCalculationRuns) {
  TGeoScheme s;
  TGeoCommandHooks hooks;
  int windowStandIn = 0;
  s.Root.Window = reinterpret_cast<TSysWinForm*>(&windowStandIn);
  // The queue is shared by the process, and the count below must not include actions of other
  // tests.
  SyncActions().Clear();
  {
    TFakeModelCallGate gate;
    gate.Running = true;
    EXPECT_EQ(zpxSetEditorWorkspace(&s.Root, 900, 500), 1);
    EXPECT_EQ(zpxSetEditorWorkspace(&s.Root, 910, 510), 1);
    EXPECT_TRUE(hooks.Applied.empty());
    // Two changes of size leave a single action, since the update is kept per window and not per
    // change.
    EXPECT_EQ(SyncActions().Count(), 1);  // one update for the window
    // Nothing reaches the window until the queue is run, and then the hook is called once for both
    // changes.
    SyncActions().Run();
    EXPECT_EQ(hooks.Applied, std::vector<TSysWinForm*>{s.Root.Window});
  }
  // Not running: at once.
  EXPECT_EQ(zpxSetEditorWorkspace(&s.Root, 920, 520), 1);
  // The second entry comes straight from the call, now that the gate has gone out of scope, and
  // the queue stays empty.
  EXPECT_EQ(hooks.Applied.size(), 2u);
  EXPECT_TRUE(SyncActions().Empty());
  // Reset before Root is destroyed, because the address is not a real window.
  s.Root.Window = nullptr;
}
