// What a subsystem keeps for its editor window: caption, the parameter
// record of models, copied settings, print zone, window entries of window
// configurations and the operations over every window of a tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/picture_streams.h"
#include "model_api/zpx_service_records.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/window_configs.h"
#include "scheme_test_support.h"
#include "tests/common/fake_block_picture_hooks.h"

namespace {

// Windows as the editor would make them: each subsystem's window is a
// distinct token; the fake remembers which are open, their captions, zooms
// and the calls the settings make.
// Not the shared fake: the settings open, refresh and zoom the same windows,
// so one fake keeps the tokens all three seams answer for.
class TFakeEditorWindows : public TSubsystemWindowHooks,
                           public TSubsystemRefreshHooks,
                           public TSubsystemEditorHooks {
 public:
  // The same object goes into all three slots, so a window created through one interface is
  // recognised by the other two.
  TInstallScope<TSubsystemWindowHooks*> windowHooksInstalled_{InstallSubsystemWindowHooks, this};
  TInstallScope<TSubsystemRefreshHooks*> refreshHooksInstalled_{InstallSubsystemRefreshHooks, this};
  TInstallScope<TSubsystemEditorHooks*> editorHooksInstalled_{InstallSubsystemEditorHooks, this};
  // --- TSubsystemWindowHooks
  TSysWinForm* CreateWindow(TMacroBlock* sub) override {
    // The address of a one-byte allocation stands in for a window and is never read as one. Tokens
    // are kept until the fake goes, so a closed window's address can't come back for a new one.
    tokens_.push_back(std::make_unique<char>());
    auto* window = reinterpret_cast<TSysWinForm*>(tokens_.back().get());
    Owners[window] = sub;
    // A window counts as open from its creation, without waiting for ShowNewWindow.
    Open.insert(window);
    return window;
  }
  bool ShowNewWindow(TSysWinForm*) override { return true; }
  void CloseWindow(TSysWinForm* window) override {
    // Just the open mark goes. The entry in Owners stays, because the log line after it still
    // needs the subsystem's name.
    Open.erase(window);
    Log.push_back("close " + Owners[window]->NameUtf8());
  }
  void RestoreOrActivate(TSysWinForm*) override {}
  bool IsMaximized(TSysWinForm*) override { return false; }
  void SetMaximized(TSysWinForm*, bool) override {}
  void SetBounds(TSysWinForm*, int32_t, int32_t, int32_t, int32_t) override {}
  void Activate(TSysWinForm*) override {}
  void StorePlacement(TSysWinForm* window) override {
    // Logs the request and writes no bounds, so the placement fields keep whatever the test put
    // there.
    Log.push_back("store " + Owners[window]->NameUtf8());
  }
  void DetachAndFree(TSysWinForm*) override {}
  bool WindowsSuppressed() override { return false; }
  // --- TSubsystemRefreshHooks
  bool IsMinimized(TSysWinForm* window) override { return Minimized.count(window) != 0; }
  void Redraw(TSysWinForm*) override {}
  void Invalidate(TSysWinForm*) override {}
  void MarkFullRedraw(TSysWinForm*) override {}
  void UpdateControls(TSysWinForm* window) override {
    Log.push_back("controls " + Owners[window]->NameUtf8());
  }
  TWinRefreshTimer* OwnRefreshRecord(TSysWinForm*) override { return nullptr; }
  void SetCaption(TSysWinForm* window, const QString& caption) override {
    Captions[window] = caption;
  }
  bool ShowRefreshTimes() override { return false; }
  // --- TSubsystemEditorHooks
  void SetZoom(TSysWinForm* window, double percent, int32_t x, int32_t y) override {
    // The percentage is cut to a whole number, so 150.0 is logged as 150, followed by the position
    // as "4,5".
    Log.push_back("zoom " + Owners[window]->NameUtf8() + " " + std::to_string(int(percent)) +
                  " " + std::to_string(x) + "," + std::to_string(y));
  }
  void FillZoomList(TSysWinForm* window, int32_t largest) override {
    Log.push_back("list " + Owners[window]->NameUtf8() + " " + std::to_string(largest));
  }
  bool FitZoomToLargest() override { return Fit; }
  void UpdateRunButtons(TSysWinForm* window) override {
    Log.push_back("buttons " + Owners[window]->NameUtf8());
  }
  void UpdateRegisteredCaption(TSysWinForm* window, const QString& caption) override {
    // Kept apart from Captions, so a test can tell that both places received the text.
    Registered[window] = caption;
  }
  void CopyPrintLayout(TMacroBlock* to, TMacroBlock* from) override {
    // The log names the source first, the reverse of the parameter order: copying from From to To
    // gives "print From>To".
    Log.push_back("print " + from->NameUtf8() + ">" + to->NameUtf8());
  }

  std::set<TSysWinForm*> Open;
  std::set<TSysWinForm*> Minimized;
  std::map<TSysWinForm*, TMacroBlock*> Owners;
  std::map<TSysWinForm*, QString> Captions;
  std::map<TSysWinForm*, QString> Registered;
  // Tests clear this after their setup when they want to see just the calls of one operation.
  std::vector<std::string> Log;
  // The answer to FitZoomToLargest, which a test may switch between two calls.
  bool Fit = false;

 private:
  std::vector<std::unique_ptr<char>> tokens_;
};

TEST(SubsystemCaption, FollowsTheNameOrTheCustomCaption) {
  TFakeEditorWindows windows;
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "Pump", false);
  // The root has an empty name and gets a fixed caption instead of an empty one.
  EXPECT_EQ(root.GetCaption(), QStringLiteral("Система"));
  EXPECT_EQ(sub->GetCaption(), QStringLiteral("Pump"));
  // With DefaultTitle off the caption comes from Title; Name stays "Pump" and is no longer shown.
  sub->DefaultTitle = false;
  sub->Title = "Насос";
  EXPECT_EQ(sub->GetCaption(), QStringLiteral("Насос"));

  sub->RefreshBlockData();  // closed: nothing to show
  EXPECT_TRUE(windows.Captions.empty());
  // Showing the window sets sub->Window, which is the key for both caption maps.
  sub->ShowWindow();
  sub->RefreshBlockData();
  EXPECT_EQ(windows.Captions[sub->Window], QStringLiteral("Насос"));
  EXPECT_EQ(windows.Registered[sub->Window], QStringLiteral("Насос"));
}

// Preparing a subsystem for its model refreshes its data record and puts
// the current caption on its window.
TEST(SubsystemCaption, PreparingTheModelCallRetitlesTheWindow) {
  TFakeEditorWindows windows;
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "Pump", false);
  // The calls go through the base type, so the retitling has to work for a caller that knows just
  // a block.
  TBlock* asBlock = sub;
  // Cleared beforehand, so the pointers checked below can't be left over from construction.
  sub->BlockData.Block = nullptr;
  sub->BlockData.Parent = nullptr;
  asBlock->PrepareModelCall();  // closed: the record only
  EXPECT_TRUE(windows.Captions.empty());
  EXPECT_EQ(sub->BlockData.Block, static_cast<void*>(sub));
  EXPECT_EQ(sub->BlockData.Parent, static_cast<void*>(&root));
  sub->ShowWindow();
  // Renamed while the window is open; after the next preparation both captions must show the new
  // name.
  sub->SetName("Valve");
  asBlock->PrepareModelCall();
  EXPECT_EQ(windows.Captions[sub->Window], QStringLiteral("Valve"));
  EXPECT_EQ(windows.Registered[sub->Window], QStringLiteral("Valve"));
  sub->DefaultTitle = false;
  sub->Title = "Насос";
  asBlock->PrepareModelCall();
  EXPECT_EQ(windows.Captions[sub->Window], QStringLiteral("Насос"));
}

// A record whose every byte is 0xEE, sized as given.
ZPX_EDITORPARAMETERS SentinelRecord(int32_t size) {
  ZPX_EDITORPARAMETERS r;
  std::memset(&r, 0xEE, sizeof r);
  // The object itself always has its full size and servSize merely claims less. A write beyond the
  // claimed end therefore lands in the record and shows as a changed sentinel. The size is set
  // after the fill, which would overwrite it.
  r.servSize = size;
  return r;
}

// Read as a signed number this is -286331154, which no expected value equals.
constexpr int32_t kUntouched = static_cast<int32_t>(0xEEEEEEEE);

TEST(EditorParameters, EachGroupIsFilledOnlyWhenTheRecordReachesIt) {
  TMacroBlock sub(nullptr, "S", false);
  sub.GridX = 8;
  sub.FieldWidth = 4000;
  sub.FieldHeight = 3000;
  sub.Zoom = 1.5;
  sub.GridColor = 0x00112233;
  sub.FieldColor = 0x80000005;  // the system's window colour
  // Assigned rather than added, so flags set by the constructor are gone: efSnap is on and efGrid
  // is off, as the checks on the full record expect.
  sub.EditorFlags = efSnap | 0x400 | 0x4000 | 0x10000 | 0x80000;
  sub.PrintZone = {true, 5, 6, 70, 80};
  sub.RefreshDelay = 250;
  sub.BlockNameColor = 0x00445566;
  // A new subsystem already has one layer, so this makes two.
  sub.AddLayer("L2", false, 0);
  struct Case {
    int32_t size;
    bool first, printZone, state, delay, colours, last;
  };
  // The groups build on each other: from the second row on, each larger size reaches one more
  // group and keeps the earlier ones. At 252 the window state is filled while RefreshDelay,
  // reached at 260, must still hold the sentinel.
  const Case cases[] = {
      {183, false, false, false, false, false, false},  // short of CurConfig
      {188, true, false, false, false, false, false},   // reaches only CurConfig
      {236, true, true, false, false, false, false},
      {252, true, true, true, false, false, false},
      {260, true, true, true, true, false, false},
      {284, true, true, true, true, true, false},
      {340, true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    ZPX_EDITORPARAMETERS r = SentinelRecord(c.size);
    sub.GetEditorParameters(r);
    SCOPED_TRACE(c.size);
    EXPECT_EQ(r.GridDx, c.first ? 8 : kUntouched);
    // Zero is a real answer here, and the nonzero sentinel is what tells it from a field that was
    // left alone.
    EXPECT_EQ(r.CurConfig, c.first ? 0 : kUntouched);
    EXPECT_EQ(r.PZWidth, c.printZone ? 70 : kUntouched);
    EXPECT_EQ(r.WinMaximized, c.state ? 1 : kUntouched);
    EXPECT_EQ(r.RefreshDelay, c.delay ? 250 : kUntouched);
    EXPECT_EQ(r.BlockNameDistance, c.colours ? sub.BlockNameSpacing : kUntouched);
    // This field is unsigned, so the sentinel is cast back before the comparison.
    EXPECT_EQ(r.BlockNameColor, c.colours ? 0x00445566u : static_cast<uint32_t>(kUntouched));
    EXPECT_EQ(r.Dashboard, c.last ? 1 : kUntouched);
  }
  // The loop proved which groups are written; this record claims the full size to check the values
  // themselves.
  ZPX_EDITORPARAMETERS r = SentinelRecord(sizeof(ZPX_EDITORPARAMETERS));
  sub.GetEditorParameters(r);
  EXPECT_EQ(r.SnapToGrid, 1);
  EXPECT_EQ(r.DisplayGrid, 0);
  EXPECT_EQ(r.GridColor, 0x00112233u);
  // A system colour reaches models as the colour it stands for.
  EXPECT_EQ(r.BackgroundColor >> 24, 0u);
  // No window was ever shown for this subsystem, so the record reports it as not visible.
  EXPECT_EQ(r.Visible, 0);
  EXPECT_EQ(r.WorkWidth, 4000);
  EXPECT_DOUBLE_EQ(r.Zoom, 1.5);
  EXPECT_EQ(r.NumLayers, 2);
  // The newest layer is on top; the current one is layer 1, now second.
  EXPECT_EQ(r.CurLayerId, 1);
  // Positions count from zero: the added layer has 0 and the current one 1.
  EXPECT_EQ(r.CurLayerNum, 1);
  EXPECT_EQ(r.NumConfigs, 1);
  EXPECT_EQ(r.PrintZoneActive, 1);
  EXPECT_EQ(r.WinMinimized, 0);
  EXPECT_EQ(r.WindowReactions, 16 | 4096);
  EXPECT_EQ(r.Wallpaper, 0);
  EXPECT_EQ(r.WallpaperWidth, 0);
}

TEST(SharedUseMarks, TheWallpaperIsNumberedBeforeThePictureAndModelsSeeItsSize) {
  // A picture whose pooled bitmaps take one save id, noted by the block.
  TFakeBlockPictureHooks pictures;
  pictures.PicturesTakeSaveIds = true;
  TMacroBlock sub(nullptr, "S", false);
  TBitmapPicture bitmap;
  bitmap.Image = QImage(7, 5, QImage::Format_RGB32);
  bitmap.Image.fill(Qt::red);
  sub.Wallpaper.SetBitmap(&bitmap);
  char token = 0;
  // The hooks need a picture that is not null, and the address of a local byte is enough because
  // the fake stands in for the real picture handling.
  sub.Picture = reinterpret_cast<TGraphContainer*>(&token);
  // The counter is handed on by reference. The wallpaper takes 4 and leaves 5, the picture takes 5
  // and leaves 6, so the ids also prove the order.
  int32_t counter = 4;
  sub.MarkSharedUse(counter);
  // The token is no real picture, so it is taken away before the subsystem is destroyed.
  sub.Picture = nullptr;
  EXPECT_EQ(sub.Wallpaper.PoolId(), 4);
  EXPECT_EQ(pictures.PictureSaveIds, std::vector<int32_t>{5});
  EXPECT_EQ(counter, 6);

  // Added to the flags already there; with this bit set the record must report WallpaperTile as 1.
  sub.EditorFlags |= 0x200;
  ZPX_EDITORPARAMETERS r = SentinelRecord(sizeof(ZPX_EDITORPARAMETERS));
  sub.GetEditorParameters(r);
  EXPECT_EQ(r.Wallpaper, 1);
  EXPECT_EQ(r.WallpaperTile, 1);
  EXPECT_EQ(r.WallpaperWidth, 7);
  EXPECT_EQ(r.WallpaperHeight, 5);
  // Done while subsystem and bitmap both still exist; the bitmap is declared later and so is
  // destroyed first.
  sub.Wallpaper.Release();
}

TEST(PrintZone, AnInactiveOrNegativeZonePrintsTheWholeWorkspace) {
  struct Case {
    TMacroBlock::TPrintZone zone;
    bool active;
    int32_t width, height;
  };
  // A zone counts when its flag is set and neither size is negative. Zero is allowed, so 0 by 0
  // stays active and prints nothing of the workspace, while -1 by 200 falls back to the full 4000
  // by 3000.
  const Case cases[] = {
      {{true, 10, 20, 300, 200}, true, 300, 200},
      {{true, 10, 20, 0, 0}, true, 0, 0},
      {{false, 10, 20, 300, 200}, false, 4000, 3000},
      {{true, 10, 20, -1, 200}, false, 4000, 3000},
      {{true, 10, 20, 300, -5}, false, 4000, 3000},
  };
  for (const Case& c : cases) {
    TMacroBlock sub(nullptr, "S", false);
    sub.FieldWidth = 4000;
    sub.FieldHeight = 3000;
    sub.PrintZone = c.zone;
    int32_t w = 0;
    int32_t h = 0;
    sub.PrintSize(w, h);
    EXPECT_EQ(sub.PrintZoneActive(), c.active);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
}

TEST(EditorSettingsCopy, SettingsWithoutTheLayers) {
  TFakeEditorWindows windows;
  TMacroBlock from(nullptr, "From", false);
  from.FieldWidth = 1234;
  from.GridY = 7;
  from.RefreshDelay = 40;
  from.FieldColor = 0x00ABCDEF;
  from.EditorFlags = efGrid | 0x400;  // notices off in the source
  from.AddLayer("Extra", false, 0);
  from.AddLayerConfig("Night", -1);
  TMacroBlock to(nullptr, "To", false);
  // The target has notices on and the source has them off, so the result shows whose setting wins.
  to.EditorFlags |= efNotices;
  to.CopyEditorSettingsWithoutLayers(&from);
  EXPECT_EQ(to.FieldWidth, 1234);
  EXPECT_EQ(to.GridY, 7);
  EXPECT_EQ(to.RefreshDelay, 40);
  EXPECT_EQ(to.FieldColor, 0x00ABCDEFu);
  // The source's flags replace the target's except for efNotices, which stays as the target had
  // it.
  EXPECT_EQ(to.EditorFlags, efGrid | 0x400 | efNotices);
  EXPECT_EQ(windows.Log, std::vector<std::string>{"print From>To"});
  // The source's added layer and added configuration must not come along; the target keeps the
  // single one of each it started with.
  EXPECT_EQ(to.Layers.size(), 1u);
  EXPECT_EQ(to.LayerConfigs.size(), 1u);
}

// root > A > B, root > C.
struct TWindowTree {
  TWindowTree() {
    a = new TMacroBlock(&root, "A", false);
    b = new TMacroBlock(a, "B", false);
    c = new TMacroBlock(&root, "C", false);
  }
  std::vector<std::string> OpenNames() {
    std::vector<std::string> names;
    // The visitor takes a plain function and an untyped user pointer, so the lambda captures
    // nothing and gets the list through that pointer.
    root.ForEachWindow(
        [](TMacroBlock* owner, TSysWinForm*, void* user) {
          static_cast<std::vector<std::string>*>(user)->push_back(owner->NameUtf8());
        },
        &names);
    return names;
  }
  // Declared before root, so the hooks are installed before the tree is built and are still there
  // while it is torn down.
  TFakeEditorWindows windows;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* a;
  TMacroBlock* b;
  TMacroBlock* c;
};

TEST(TreeWindows, VisitingShowingTheRootOnlyAndClosingAll) {
  TWindowTree t;
  // Opened in the order B, C, A, while the visit must follow the tree: a parent before its
  // children, then its sibling.
  for (TMacroBlock* s : {t.b, t.c, t.a}) s->ShowWindow();
  EXPECT_EQ(t.OpenNames(), (std::vector<std::string>{"A", "B", "C"}));
  t.windows.Log.clear();
  t.root.UpdateWindowRunButtons();
  EXPECT_EQ(t.windows.Log, (std::vector<std::string>{"buttons A", "buttons B", "buttons C"}));

  t.root.ShowRootWindowOnly();
  // The root had no window before, so the call has to open one as well as close the other three.
  EXPECT_EQ(t.OpenNames(), std::vector<std::string>{"root"});
  EXPECT_EQ(t.windows.Open.size(), 1u);
  EXPECT_EQ(t.b->Window, nullptr);

  t.a->ShowWindow();
  t.root.CloseAllWindows();
  EXPECT_TRUE(t.OpenNames().empty());
  EXPECT_TRUE(t.windows.Open.empty());
}

TEST(WindowEntries, AnOpenWindowMakesAnEntryAClosedOneOnlyWhenAsked) {
  TWindowTree t;
  TWinConfigEntry entry;
  // With true a closed window makes no entry; with false, as used below, the entry is built from
  // the stored fields.
  EXPECT_FALSE(t.a->MakeWindowData(true, entry));
  t.a->WinLeft = 11;
  t.a->WinHeight = 222;
  t.a->ScrollX = 30;
  t.a->Zoom = 2.5;
  ASSERT_TRUE(t.a->MakeWindowData(false, entry));
  EXPECT_EQ(entry.Kind, 1);
  // The full name puts a colon before each level and leaves the root out, so B would be ":A:B".
  EXPECT_EQ(entry.FullName, ":A");
  EXPECT_EQ(entry.Visible, 0);
  // The subsystem keeps zoom as a factor and the entry as a percentage: 2.5 becomes 250.
  EXPECT_DOUBLE_EQ(entry.ZoomPercent, 250.0);
  t.a->ShowWindow();
  t.windows.Log.clear();
  ASSERT_TRUE(t.a->MakeWindowData(true, entry));
  // An open window is asked to store its placement first. The fake changes nothing in response, so
  // the values below are still those set above.
  EXPECT_EQ(t.windows.Log, std::vector<std::string>{"store A"});
  EXPECT_EQ(entry.Visible, 1);
  EXPECT_EQ(entry.Left, 11);
  EXPECT_EQ(entry.Height, 222);
  EXPECT_EQ(entry.ScrollX, 30);

  // Saving a configuration collects the open subsystem windows.
  TWinConfig config;
  SaveWindowConfig(&t.root, config);
  // Of the four subsystems just A has an open window, so the closed ones add no entry.
  ASSERT_EQ(config.Entries.size(), 1u);
  EXPECT_EQ(config.Entries[0].FullName, ":A");
  EXPECT_DOUBLE_EQ(config.Entries[0].ZoomPercent, 250.0);
}

TEST(WindowEntries, ApplyingOpensWithZoomOrClosesAndKeepsTheView) {
  TWindowTree t;
  TWinConfigEntry open;
  open.Kind = 1;
  open.FullName = ":A";
  open.Visible = 1;
  open.ZoomPercent = 150;
  open.ScrollX = 4;
  open.ScrollY = 5;
  TWinConfigEntry closed;
  closed.Kind = 1;
  closed.FullName = ":A:B";
  closed.Visible = 0;
  closed.Maximized = 1;
  closed.Left = 9;
  closed.Width = 500;
  closed.ScrollY = 70;
  closed.ZoomPercent = 50;
  // B starts open so that applying its entry has a window to close.
  t.b->ShowWindow();
  TWinConfig config;
  config.Entries = {open, closed};
  ApplyWindowConfig(&t.root, config);

  ASSERT_NE(t.a->Window, nullptr);
  // Searched for rather than compared with the whole log, as opening and closing write other lines
  // too.
  EXPECT_NE(std::find(t.windows.Log.begin(), t.windows.Log.end(), "zoom A 150 4,5"),
            t.windows.Log.end());
  // The entry said closed: the open window went, its view is kept.
  EXPECT_EQ(t.b->Window, nullptr);
  EXPECT_EQ(t.b->WinLeft, 9);
  EXPECT_EQ(t.b->WinWidth, 500);
  EXPECT_EQ(t.b->ScrollY, 70);
  // The entry's 50 percent is turned back into a factor even though the window is closed.
  EXPECT_DOUBLE_EQ(t.b->Zoom, 0.5);
  // This is the bit that a nonzero Maximized in the entry sets.
  EXPECT_TRUE(t.b->EditorFlags & 0x400);
  EXPECT_EQ(t.OpenNames(), std::vector<std::string>{"A"});
}

TEST(SettingsChangedTest, ZoomAboveTheLargestIsFittedWhenTheOptionIsOn) {
  TWindowTree t;
  for (TMacroBlock* s : {t.a, t.b}) {
    s->FieldWidth = 4000;
    s->FieldHeight = 3000;
    s->Zoom = 9.0;
    s->ShowWindow();
  }
  t.windows.Fit = true;
  t.windows.Log.clear();
  // The largest zoom for these field sizes is 819 percent. A stays above it at 900, while B now
  // lies below it at 200.
  t.b->Zoom = 2.0;
  t.root.SettingsChanged();
  // A is above the limit and gets a zoom call in place of the update of its controls. B fits and
  // just has its controls updated. The root and C have no windows and don't appear.
  EXPECT_EQ(t.windows.Log, (std::vector<std::string>{"list A 819", "zoom A 819 0,0",
                                                     "list B 819", "controls B"}));
  t.windows.Fit = false;
  t.windows.Log.clear();
  // Called on A this time, which still reaches B below it. With the option off, the same list
  // entries are followed by control updates for both and no zoom call.
  t.a->SettingsChanged();
  EXPECT_EQ(t.windows.Log, (std::vector<std::string>{"list A 819", "controls A", "list B 819",
                                                     "controls B"}));
}

}  // namespace
