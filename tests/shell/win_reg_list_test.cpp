#include "shell/win_reg_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "scheme_files/additional_section.h"
#include "tests/common/fake_workspace_host.h"

namespace {

// A window whose own data is one int32 it keeps.
class TFakeRegForm : public TRegWindowForm {
 public:
  TFakeRegForm(int32_t kind, std::string key, int32_t value)
      : Value(value), kind_(kind), key_(std::move(key)) {}
  int32_t WindowKind() const override { return kind_; }
  std::string GetConfigKey() const override { return key_; }
  bool SaveConfigData(TBaseIO* stream) override { return IOWriteInt(stream, Value); }
  bool LoadConfigData(TBaseIO* stream) override { return IOReadInt(stream, Value); }
  int32_t Value;

 private:
  int32_t kind_;
  std::string key_;
};

TWinRegEntry EntryOf(uintptr_t handle, TRegWindowForm* form, const char* caption = "") {
  TWinRegEntry entry;
  entry.Handle = handle;
  entry.Form = form;
  entry.Caption = caption;
  return entry;
}

TEST(WinRegList, RemovingAWindowRenumbersTheOnesAfterIt) {
  TWinRegList list;
  EXPECT_TRUE(list.Register(EntryOf(11, nullptr, "W1")));
  EXPECT_TRUE(list.Register(EntryOf(12, nullptr, "W2")));
  EXPECT_TRUE(list.Register(EntryOf(13, nullptr, "W3")));
  EXPECT_FALSE(list.Register(EntryOf(12, nullptr, "again")));  // a handle once only
  EXPECT_EQ(list.CurrentWindowIndex(), 2);
  EXPECT_EQ(list.Unregister(12), 1);
  EXPECT_EQ(list.Unregister(99), -1);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Find(13), 1);
  EXPECT_EQ(list.At(1).Caption, "W3");
  EXPECT_EQ(list.CurrentWindowIndex(), 1);  // still W3
  EXPECT_TRUE(list.Activated(11));
  EXPECT_EQ(list.NextWindowIndex(), 1);
  EXPECT_TRUE(list.Activated(13));
  EXPECT_EQ(list.NextWindowIndex(), 0);  // after the last: the first
  list.Unregister(11);
  list.Unregister(13);
  EXPECT_EQ(list.CurrentWindowIndex(), -1);
  EXPECT_EQ(list.NextWindowIndex(), -1);
}

TEST(WinRegList, AnEntrysKeyIsItsWindowsElseItsSubsystemsElseItsName) {
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  TFakeRegForm form(2, "LibForm1", 0);
  struct TCase {
    TRegWindowForm* form;
    TMacroBlock* subsystem;
    const char* caption;
    std::string key;
  };
  const TCase cases[] = {
      {&form, sub, "Caption", "LibForm1"},
      {nullptr, sub, "Caption", sub->GetFullName()},
      {nullptr, nullptr, "Caption", "Caption"},
      {nullptr, nullptr, "", ""},
  };
  for (const TCase& c : cases) {
    TWinRegEntry entry = EntryOf(1, c.form, c.caption);
    entry.Subsystem = c.subsystem;
    EXPECT_EQ(RegisteredWindowKey(entry), c.key) << c.caption;
  }
  EXPECT_FALSE(sub->GetFullName().empty());
}

TEST(WinRegList, SchemeWindowsAreCountedAmongTheirKind) {
  TFakeRegForm library(2, "lib", 0);
  TWinRegList list;
  TWinRegEntry scheme1 = EntryOf(1, nullptr);
  scheme1.Kind = 1;
  TWinRegEntry scheme2 = EntryOf(3, nullptr);
  scheme2.Kind = 1;
  list.Register(scheme1);
  list.Register(EntryOf(2, &library));
  list.Register(scheme2);
  EXPECT_EQ(list.CountSchemeWindows(), 2);
  EXPECT_EQ(list.SchemeWindowOrdinal(2), 1);
  EXPECT_EQ(list.SchemeWindowOrdinal(1), -1);
  EXPECT_EQ(list.SchemeWindowOrdinal(5), -1);
}

TEST(WinRegList, TheSubsystemIsFoundForSchemeWindowsOnly) {
  // Stand-ins: the list only hands the pointers back.
  TMacroBlock* const root = reinterpret_cast<TMacroBlock*>(uintptr_t{0x1000});
  TMacroBlock* const inner = reinterpret_cast<TMacroBlock*>(uintptr_t{0x2000});
  TFakeRegForm library(2, "lib", 0);
  TWinRegList list;
  TWinRegEntry scheme1 = EntryOf(1, nullptr);
  scheme1.Kind = 1;
  scheme1.Subsystem = root;
  TWinRegEntry scheme2 = EntryOf(3, nullptr);
  scheme2.Kind = 1;
  scheme2.Subsystem = inner;
  TWinRegEntry libraryEntry = EntryOf(2, &library);
  libraryEntry.Subsystem = root;  // not a scheme window: never answered
  list.Register(scheme1);
  list.Register(libraryEntry);
  list.Register(scheme2);
  const struct {
    uintptr_t handle;
    TMacroBlock* subsystem;
  } cases[] = {{1, root}, {3, inner}, {2, nullptr}, {9, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(list.FindRegisteredWindowSystem(c.handle), c.subsystem) << c.handle;
  list.Unregister(3);
  EXPECT_EQ(list.FindRegisteredWindowSystem(3), nullptr);
}

// The sum restarts with the item that starts the new column, so every
// column holds as many items as fit.
TEST(WindowsMenuBreaks, EveryColumnHoldsWhatFits) {
  struct Case {
    int32_t items, height, screen;
    std::vector<int32_t> breaks;
  } cases[] = {
      {30, 20, 210, {10, 20}},  // 10.5 item heights: columns of ten
      {10, 20, 210, {}},
      {5, 20, 50, {2, 4}},      // two per column
      {5, 0, 400, {}},          // unknown item height: left as it is
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowsMenuBreaks(c.items, c.height, c.screen), c.breaks) << c.items << " " << c.screen;
}

// The registered windows' part of binary schemes: int32 count, then per
// window int32 kind, the key (int32 length and UTF-8), int32 size and the
// window's own data. A load puts the windows back in the saved order.
TEST(WinRegList, SavedWindowsComeBackInTheirOrderWithTheirData) {
  TFakeRegForm a(1, ":A", 7), b(2, "lib", 8);
  TWinRegList saved;
  saved.Register(EntryOf(1, &a));
  saved.Register(EntryOf(2, &b));
  TFakeWorkspaceHost savedHost(TFakeWorkspaceHost::kNotInstalled);
  savedHost.WindowList = &saved.Records();
  savedHost.MaxWindows = 0;
  savedHost.EveryObject = true;
  savedHost.OnNumberWindows = [&] { saved.ApplyRecords(); };
  TLocalMemIO stream;
  stream.Create(256, 256);
  ASSERT_TRUE(SaveAdditionalBin(savedHost, &stream));
  const int32_t length = stream.GetPosition();
  const std::string bytes(stream.Buffer(), size_t(length));
  // After the layer window (bool and four int32).
  const std::string windows = bytes.substr(17);
  const std::string expected = std::string("\x02\0\0\0", 4) +                  // count
                               std::string("\x01\0\0\0\x02\0\0\0:A", 10) +     // kind, key
                               std::string("\x04\0\0\0\x07\0\0\0", 8) +        // data
                               std::string("\x02\0\0\0\x03\0\0\0lib", 11) +
                               std::string("\x04\0\0\0\x08\0\0\0", 8);
  EXPECT_EQ(windows, expected);

  // The same windows, registered the other way round, with other data.
  TFakeRegForm a2(1, ":A", 0), b2(2, "lib", 0);
  TWinRegList loaded;
  loaded.Register(EntryOf(20, &b2));
  loaded.Register(EntryOf(10, &a2));
  loaded.Activated(20);
  TFakeWorkspaceHost loadedHost(TFakeWorkspaceHost::kNotInstalled);
  loadedHost.WindowList = &loaded.Records();
  loadedHost.MaxWindows = 0;
  loadedHost.EveryObject = true;
  loadedHost.OnNumberWindows = [&] { loaded.ApplyRecords(); };
  TLocalMemIO in;
  in.Attach(const_cast<char*>(bytes.data()), length);
  ASSERT_TRUE(LoadAdditionalBin(&loadedHost, &in, true));
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(loaded.At(0).Handle, 10u);
  EXPECT_EQ(loaded.At(1).Handle, 20u);
  EXPECT_EQ(a2.Value, 7);
  EXPECT_EQ(b2.Value, 8);
  EXPECT_EQ(loaded.CurrentWindowIndex(), 1);  // the active window is still b
}

// The main window's view of its windows: the records are made afresh from
// the entries whenever they are asked for, a library window made registers
// itself last, and a new order is taken when the windows are numbered.
class TRegListWorkspace : public TFakeWorkspaceHost {
 public:
  explicit TRegListWorkspace(TWinRegList& list) : TFakeWorkspaceHost(kNotInstalled), list_(list) {}
  std::vector<TRegisteredWindow>& RegisteredWindows() override { return list_.Records(); }
  bool CreateLibraryWindow(const std::string& key, const std::string&) override {
    Made.push_back(std::make_unique<TFakeRegForm>(2, key, 0));
    return list_.Register(EntryOf(100 + Made.size(), Made.back().get()));
  }
  void NumberRegisteredWindows() override { list_.ApplyRecords(); }
  std::vector<std::unique_ptr<TFakeRegForm>> Made;

 private:
  TWinRegList& list_;
};

// Saved as the scheme's window, the library window and a subsystem's
// window; read back where the two scheme windows open first and the file
// makes the library window: each window goes back to its saved place with
// its own data, none with another's.
TEST(WinRegList, AWindowMadeByTheLoadTakesItsSavedPlaceAndData) {
  TFakeRegForm root(1, "", 3), library(2, "$LIB$\\", 8), amplifier(1, ":Amplifier", 5);
  TWinRegList saved;
  saved.Register(EntryOf(1, &root));
  saved.Register(EntryOf(2, &library));
  saved.Register(EntryOf(3, &amplifier));
  TRegListWorkspace savedHost(saved);
  TLocalMemIO stream;
  stream.Create(256, 256);
  ASSERT_TRUE(SaveAdditionalBin(savedHost, &stream));
  const std::string bytes(stream.Buffer(), size_t(stream.GetPosition()));

  TFakeRegForm root2(1, "", 0), amplifier2(1, ":Amplifier", 0);
  TWinRegList loaded;
  loaded.Register(EntryOf(10, &root2));
  loaded.Register(EntryOf(30, &amplifier2));
  TRegListWorkspace loadedHost(loaded);
  TLocalMemIO in;
  in.Attach(const_cast<char*>(bytes.data()), int32_t(bytes.size()));
  ASSERT_TRUE(LoadAdditionalBin(&loadedHost, &in, true));
  ASSERT_EQ(loadedHost.Made.size(), 1u);
  ASSERT_EQ(loaded.Count(), 3);
  EXPECT_EQ(loaded.At(0).Handle, 10u);
  EXPECT_EQ(loaded.At(1).Handle, 101u);  // the library window made
  EXPECT_EQ(loaded.At(2).Handle, 30u);
  EXPECT_EQ(root2.Value, 3);
  EXPECT_EQ(loadedHost.Made[0]->Value, 8);
  EXPECT_EQ(amplifier2.Value, 5);
}

}  // namespace
