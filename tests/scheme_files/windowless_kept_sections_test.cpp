// A program without windows (no main window to take the workspace state,
// no scheme windows) keeps what only the windows would apply: the
// "additional" section of a whole text scheme and the windows' "open"
// marks are written back by its next save as they were read, so that the
// save reads back to the same text. A scheme without them gets none of an
// earlier one's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/global_data_directory.h"
#include "scheme/bitmap_pool.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_file_test_support.h"
#include "scheme_files/kept_section_text.h"
#include "scheme_files/workspace_state.h"

namespace {

const std::string kAdditional =
    "additional\r\n"
    " begin\r\n"
    "  window layer pos 10 20 size 300 400 open\r\n"
    "  window system \":S\"\r\n"
    "  windowconfig \"Two\" transid 7\r\n"
    "   begin\r\n"
    "    system name \":S\" scroll 0 0 zoom 1 pos 1 2 size 3 4 open\r\n"
    "   end\r\n"
    " end\r\n";

// The root and its subsystem "S", each window marked open or not.
std::string Scheme(bool rootOpen, bool subOpen, const std::string& tail) {
  const auto editor = [](const char* indent, bool open) {
    return std::string(indent) + "editor\r\n" + indent + " begin\r\n" + indent +
           "  window pos 40 120 size 900 640" + (open ? " open" : "") + "\r\n" + indent +
           " end\r\n";
  };
  return "EXPSYSUT8\r\nsystem name \"R\"\r\n begin\r\n" + editor("  ", rootOpen) +
         "  content\r\n   begin\r\n    system name \"S\" id 1\r\n     begin\r\n" +
         editor("      ", subOpen) + "     end\r\n   end\r\n end\r\n\r\n" + tail;
}

class WindowlessKeptSections : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(WorkspaceHost(), nullptr);
    ASSERT_EQ(SubsystemWindowHooks(), nullptr);
    Reset();
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
    KeptSchemeSections().Additional.Clear();
  }
  std::unique_ptr<TMacroBlock> Load(const std::string& bytes) {
    QStringList errors;
    auto root = scheme_.Load(bytes, &errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return root;
  }
  std::string Text(TMacroBlock* root) { return scheme_.Text(root); }
  std::string Binary(TMacroBlock* root) { return scheme_.Binary(root); }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  TFileTestCreation creation_;
  TSchemeInMemory scheme_;
};

}  // namespace

TEST_F(WindowlessKeptSections, WhatOnlyWindowsApplyIsWrittenBackAsRead) {
  struct Case {
    const char* what;
    bool rootOpen, subOpen, additional;
  } cases[] = {
      {"both windows open, a workspace", true, true, true},
      {"the subsystem's window open", false, true, true},
      {"nothing open, no workspace", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No reset between the cases: each load forgets the last one's.
    auto root = Load(Scheme(c.rootOpen, c.subOpen, c.additional ? kAdditional : ""));
    ASSERT_NE(root, nullptr);
    const std::string text = Text(root.get());
    EXPECT_EQ(Count(text, "size 900 640 open"), size_t(c.rootOpen) + size_t(c.subOpen)) << text;
    EXPECT_EQ(Count(text, "windowconfig \"Two\" transid 7"), size_t(c.additional)) << text;
    EXPECT_EQ(Count(text, "window layer pos 10 20 size 300 400 open"), size_t(c.additional));

    // The binary form keeps the marks too.
    const std::string binary = Binary(root.get());
    root.reset();
    auto fromBinary = Load(binary);
    ASSERT_NE(fromBinary, nullptr);
    const std::string again = Text(fromBinary.get());
    EXPECT_EQ(Count(again, "size 900 640 open"), size_t(c.rootOpen) + size_t(c.subOpen));
    fromBinary.reset();

    // The text save reads back to itself.
    auto reread = Load(text);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(Text(reread.get()), text);
  }
}
