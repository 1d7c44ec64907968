// What a library window keeps of itself: the binary record, the scheme-text
// line and the folder key.

#include <gtest/gtest.h>

#include "foundation/local_mem_io.h"
#include "library/lib_window_state.h"

namespace {

// Writes the state into a memory stream and copies out just the first GetPosition() bytes. The
// QByteArray constructor makes a deep copy, so the result stays valid after the stream is
// destroyed on return.
QByteArray LibWindowStateBytes(const TLibWindowState& state) {
  TLocalMemIO io;
  io.CreateAdaptive(0, 0, 0);
  EXPECT_TRUE(WriteLibWindowState(&io, state));
  return QByteArray(io.Buffer(), io.GetPosition());
}

// Takes the array by value so that data() yields a writable buffer of its own, which lives until
// the read returns. The stream is attached to exactly bytes.size() bytes, so a cut record really
// ends at the cut.
bool ReadLibWindowStateBytes(QByteArray bytes, TLibWindowState* state) {
  TLocalMemIO io;
  io.Attach(bytes.data(), int32_t(bytes.size()));
  return ReadLibWindowState(&io, state);
}

// The numbers all differ, so two fields swapped in the record or in the text line would show up.
// StyleCode holds the stored code, not the view style: style 2 becomes code 3.
TLibWindowState SampleLibWindowState() {
  TLibWindowState state;
  state.RootIndex = 0;
  state.RelPath = QStringLiteral("Math");
  state.Left = 10;
  state.Top = 20;
  state.Width = 300;
  state.Height = 200;
  state.StyleCode = ViewStyleToCode(2);
  state.TreeWidth = 209;
  state.TreeShown = true;
  return state;
}

}  // namespace

TEST(LibWindowState, StyleCodesStoreTheListAsThreeAndReadAnyOtherCodeAsTheList) {
  const int32_t toCode[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}};
  for (const auto& c : toCode) EXPECT_EQ(ViewStyleToCode(c[0]), c[1]) << c[0];
  // Code 3 reads as style 2, which closes the round trip 2 -> 3 -> 2. A plain 2 reads as the list
  // too, and so do codes outside the range, such as -7 and 99.
  const int32_t toStyle[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-7, 2}, {99, 2}};
  for (const auto& c : toStyle) EXPECT_EQ(CodeToViewStyle(c[0]), c[1]) << c[0];
}

TEST(LibWindowState, TheRecordHasItsFieldsInOrderAndReadsBack) {
  const QByteArray bytes = LibWindowStateBytes(SampleLibWindowState());
  // Integers are 32-bit little-endian: a width of 300 is 0x12c, hence 2c010000. The path is a byte
  // count followed by its bytes, with no terminator, and the flag takes a single byte, so this
  // record is 37 bytes long.
  const QByteArray expected = QByteArray::fromHex(
      "00000000"          // root
      "04000000" "4d617468"  // "Math"
      "0a000000" "14000000" "2c010000" "c8000000"  // bounds
      "03000000"          // the list as 3
      "d1000000"          // tree width 209
      "01");              // tree shown
  EXPECT_EQ(bytes.toHex(), expected.toHex());
  TLibWindowState read;
  ASSERT_TRUE(ReadLibWindowStateBytes(bytes, &read));
  EXPECT_EQ(read.RelPath, QStringLiteral("Math"));
  EXPECT_EQ(CodeToViewStyle(read.StyleCode), 2);
  EXPECT_EQ(read.Height, 200);
  EXPECT_TRUE(read.TreeShown);
}

TEST(LibWindowState, AShortRecordOrAPathLeavingTheRootChangesNothing) {
  const QByteArray whole = LibWindowStateBytes(SampleLibWindowState());
  TLibWindowState untouched;
  untouched.RelPath = QStringLiteral("Kept");
  // The cuts fall at different places: 3 is inside the root index, 8 is after the path's length
  // but before its bytes, 20 is between top and width, and size - 1 lacks only the tree flag.
  for (int cut : {3, 8, 20, int(whole.size()) - 1}) {
    TLibWindowState state = untouched;
    EXPECT_FALSE(ReadLibWindowStateBytes(whole.left(cut), &state)) << cut;
    // At cut 20 the root, path, left and top are all present in the bytes, yet the caller's state
    // must keep "Kept". A reader that filled the fields as it went would fail here.
    EXPECT_EQ(state.RelPath, QStringLiteral("Kept")) << cut;
    EXPECT_EQ(state.Width, 0) << cut;
  }
  // Both slash directions count as separators. "Math\..\.." and "a/../../b" start inside the root
  // and then climb one level above it, so looking at the first part alone is not enough.
  for (const char* path : {"..\\..\\etc", "Math\\..\\..", "/etc", "\\abs", "C:\\lib", "a/../../b"}) {
    TLibWindowState hostile = SampleLibWindowState();
    hostile.RelPath = QString::fromLatin1(path);
    TLibWindowState state = untouched;
    // The helper also expects the write to succeed: such a path can be written, and it is the read
    // that refuses it.
    EXPECT_FALSE(ReadLibWindowStateBytes(LibWindowStateBytes(hostile), &state)) << path;
    EXPECT_EQ(state.RelPath, QStringLiteral("Kept")) << path;
  }
}

TEST(LibWindowState, TheTextLineNamesKeyPlaceTreeAndStyle) {
  TLibWindowState state = SampleLibWindowState();
  state.StyleCode = 1;
  // The key's backslash is doubled in the line: $LIB$\Math becomes $LIB$\\Math, which the C++
  // literal doubles once more. The last argument decides whether the style is written.
  EXPECT_EQ(LibWindowConfigLine(QStringLiteral("$LIB$\\Math"), state, true),
            "window lib \"$LIB$\\\\Math\" pos 10 20 size 300 200 tree 209 on style 1");
  state.TreeShown = false;
  // Doubling matters most here, where the key ends in a backslash: a single one would escape the
  // closing quote. StyleCode is still 1, but with false no style word follows.
  EXPECT_EQ(LibWindowConfigLine(QStringLiteral("$PANEL$\\"), state, false),
            "window lib \"$PANEL$\\\\\" pos 10 20 size 300 200 tree 209 off");
}

TEST(LibWindowState, TheWordsOfALineApplyOnlyWhenAllOfThemRead) {
  const struct {
    const char* words;
    bool ok;
    int32_t left, width, treeWidth, style;
    bool tree, styleGiven;
  } cases[] = {
      {"pos 1 2 size 30 40 tree 50 on style 1", true, 1, 30, 50, 1, true, true},
      {"size 30 40", true, 10, 30, 209, 3, true, false},
      {"tree 77 off", true, 10, 300, 77, 3, false, false},
      {"POS 5 6 unknown 9 size 31 41", true, 5, 31, 209, 3, true, false},
      // A word where a number belongs ends the line: nothing is applied,
      // not even the "pos" read before.
      {"pos 1 2 size x 40", false, 10, 300, 209, 3, true, false},
      {"style", false, 10, 300, 209, 3, true, false},
      {"tree on", false, 10, 300, 209, 3, true, false},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh sample, so a field the words don't mention must come out as
    // 10, 300, 209, 3 or true.
    TLibWindowState state = SampleLibWindowState();
    bool styleGiven = false;
    // Keywords match without case, and an unknown word is passed over with its number: "POS 5 6
    // unknown 9 size 31 41" still sets left 5 and width 31. "tree on" fails because the width has
    // to come before the switch.
    EXPECT_EQ(ApplyLibWindowWords(c.words, &state, &styleGiven), c.ok) << c.words;
    EXPECT_EQ(state.Left, c.left) << c.words;
    EXPECT_EQ(state.Width, c.width) << c.words;
    EXPECT_EQ(state.TreeWidth, c.treeWidth) << c.words;
    EXPECT_EQ(state.StyleCode, c.style) << c.words;
    EXPECT_EQ(state.TreeShown, c.tree) << c.words;
    EXPECT_EQ(styleGiven, c.styleGiven) << c.words;
  }
}

TEST(LibWindowState, KeysSelectRootAndPathAndNothingOutsideTheRoots) {
  EXPECT_EQ(LibWindowConfigKey(0, QStringLiteral("A\\B"), QStringLiteral("/x")), QStringLiteral("$LIB$\\A\\B"));
  EXPECT_EQ(LibWindowConfigKey(1, QString(), QStringLiteral("/x")), QStringLiteral("$PANEL$\\"));
  // For root 2 the third argument is the key as it stands, and the relative path "A" plays no
  // part.
  EXPECT_EQ(LibWindowConfigKey(2, QStringLiteral("A"), QStringLiteral("/x/y")), QStringLiteral("/x/y"));
  const struct {
    const char* key;
    int32_t root;
    const char* path;
  } cases[] = {
      {"$LIB$\\Math", 0, "Math"},
      {"$PANEL$\\Pages\\Sub", 1, "Pages\\Sub"},
      {"$panel$\\Pages", 0, ""},  // the prefix is compared with case
      {"/home/user/lib", 0, ""},
      {"$PANEL$\\..\\..\\etc", 0, ""},
      {"$LIB$\\/etc", 0, ""},
  };
  for (const auto& c : cases) {
    // Starting from -1 and "old" proves that both outputs are written even for a key that is
    // refused. Such a key gives 0 and an empty path, the same as the library root itself.
    int32_t root = -1;
    QString path = QStringLiteral("old");
    LibWindowFolderOfKey(QString::fromLatin1(c.key), &root, &path);
    EXPECT_EQ(root, c.root) << c.key;
    EXPECT_EQ(path, QString::fromLatin1(c.path)) << c.key;
  }
}
