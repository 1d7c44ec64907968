/*
 * Checks how block names are made, split and sanitized, how characters are replaced by tables, and
 * how a block is created through an installed set of services. The creation tests hand fake blocks
 * through opaque pointers and log each service call as text, so the order of steps can be compared
 * as a list. Message boxes go to a recorder that the fixtures install before a test and take out
 * after it. The service hook is global too, so it is set and withdrawn around each creation test,
 * and the last test relies on finding it empty.
 */
#include "foundation/block_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "foundation/block_creation.h"
#include "foundation/char_replace.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"

namespace {

// The flags are kept beside the text because the tests tell the kinds of message apart by them: 48
// for a bad name, 16 for lack of memory.
struct NameBox {
  QString text;
  int flags;
};
std::vector<NameBox> gNameBoxes;
int RecordNameBox(const QString& text, const QString&, int flags) {
  gNameBoxes.push_back({text, flags});
  return 1;
}

// Records the message boxes shown during one test.
class BlockNameBoxes : public ::testing::Test {
 protected:
  // The presenter is global, so the former one is saved here and put back in TearDown. The list is
  // cleared because it outlives the single test.
  void SetUp() override {
    saved_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&RecordNameBox);
    gNameBoxes.clear();
  }
  void TearDown() override { SetMessageBoxPresenter(saved_); }

 private:
  TMessageBoxPresenter saved_ = nullptr;
};

}  // namespace

namespace {

// Stand-ins for the scheme model's block classes, handed through the hook as
// the opaque TBlock and TMacroBlock pointers (the real classes live in a
// higher layer, so the test must not define them).
struct FakeBlock {
  FakeBlock(int32_t kind, std::string name, bool loading)
      : Kind(kind), Name(std::move(name)), Loading(loading) {}
  // Needed twice: subsystems are deleted through FakeBlock pointers, and dynamic_cast in the
  // IntoParent test works only on a type with virtual functions.
  virtual ~FakeBlock() = default;
  int32_t Kind;
  std::string Name;
  bool Loading;
  int32_t LayerId = -1;
};
struct FakeSubsystem : FakeBlock {
  using FakeBlock::FakeBlock;
  // The parent owns its children. A raw pointer handed to SetParent ends up here and must not be
  // deleted elsewhere.
  std::vector<std::unique_ptr<FakeBlock>> Children;
  int32_t DefaultLayer = 4;
  int BusPortChanges = 0;
};

// These casts are valid only as exact reversals: a TBlock pointer must have come from a FakeBlock
// pointer, and a TMacroBlock pointer from a FakeSubsystem pointer. Keep to these helpers when
// passing fakes in or out.
FakeBlock* Fake(TBlock* b) { return reinterpret_cast<FakeBlock*>(b); }
FakeSubsystem* Fake(TMacroBlock* m) { return reinterpret_cast<FakeSubsystem*>(m); }
TMacroBlock* AsMacro(FakeSubsystem* m) { return reinterpret_cast<TMacroBlock*>(m); }

// Not the shared fake: the foundation's tests see no scheme model, so the
// blocks are the stand-ins above, not the scheme's own.
class TFakeCreation : public TBlockCreationServices {
 public:
  // Stays set until a test clears it, so every creation after it fails, not just one. The fake
  // belongs to the fixture, so the next test starts with false.
  bool FailNext = false;
  std::vector<std::string> Calls;
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    Calls.push_back("new " + name);
    if (FailNext) throw std::bad_alloc();
    // Both branches become a FakeBlock pointer before the cast to TBlock, which is what Fake()
    // expects on the way back.
    FakeBlock* b = kind == kBlockKindSubsystem ? new FakeSubsystem(kind, name, loading)
                                               : new FakeBlock(kind, name, loading);
    return reinterpret_cast<TBlock*>(b);
  }
  // The suffix only marks that a unique name was asked for; no other names are compared. "P"
  // becomes "P_2" even in an empty parent.
  void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) override {
    Calls.push_back(makeUnique ? "parent unique" : "parent");
    if (makeUnique) Fake(block)->Name += "_2";
    auto& children = Fake(parent)->Children;
    // Takes ownership of the block and puts it first, ahead of older children.
    children.emplace(children.begin(), Fake(block));
  }
  void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) override {
    Calls.push_back("layer");
    Fake(block)->LayerId = Fake(parent)->DefaultLayer;
  }
  void BusPortsChanged(TMacroBlock* parent) override {
    Calls.push_back("bus ports");
    ++Fake(parent)->BusPortChanges;
  }
};

class BlockCreation : public BlockNameBoxes {
 protected:
  // The base installs the box recorder first; TearDown undoes the two in reverse. The optional
  // lets the scope start here and end in TearDown, while the fake it points to is still alive.
  void SetUp() override {
    BlockNameBoxes::SetUp();
    blockCreationServicesInstalled_.emplace(InstallBlockCreationServices, &fake);
  }
  void TearDown() override {
    blockCreationServicesInstalled_.reset();
    BlockNameBoxes::TearDown();
  }
  TFakeCreation fake;
  std::optional<TInstallScope<TBlockCreationServices*>> blockCreationServicesInstalled_;
};

}  // namespace

// Kinds outside 1 to 5, here 0, 6 and -1, get the same name as kind 2.
TEST(BlockNames, DefaultNames) {
  struct Case {
    int32_t kind;
    const char* name;
  } cases[] = {{1, "Sys1"},   {2, "Block1"}, {3, "Input1"}, {4, "Output1"},
               {5, "Port1"},  {0, "Block1"}, {6, "Block1"}, {-1, "Block1"}};
  for (const auto& c : cases) EXPECT_EQ(DefaultBlockName(c.kind), c.name) << c.kind;
}

// A name without trailing digits gives -1 and stays whole, but an empty name gives 0. Leading
// zeros go with the number, so "Block007" splits into "Block" and 7, and the zeros cannot be
// restored from the result. A number too large for int32_t stops at INT32_MAX. The wide version
// must agree on every row.
TEST(BlockNames, SplitTrailingNumber) {
  struct Case {
    const char* name;
    const char* stem;
    int32_t number;
  } cases[] = {
      {"", "", 0},          {"Port1", "Port", 1},     {"Sys12", "Sys", 12},
      {"Block007", "Block", 7}, {"a1b", "a1b", -1},   {"Name", "Name", -1},
      {"123", "", 123},     {"007", "", 7},           {"Блок5", "Блок", 5},
      {"x99999999999", "x", INT32_MAX},               {"A_0", "A_", 0},
  };
  for (const auto& c : cases) {
    // The junk shows that the stem is overwritten in every case, also when there is no number.
    std::string stem = "junk";
    EXPECT_EQ(SplitTrailingNumber(c.name, stem), c.number) << c.name;
    EXPECT_EQ(stem, c.stem) << c.name;
    QString wstem;
    EXPECT_EQ(SplitTrailingNumberW(QString::fromUtf8(c.name), wstem), c.number) << c.name;
    EXPECT_EQ(wstem, QString::fromUtf8(c.stem)) << c.name;
  }
  EXPECT_TRUE(IsAsciiDigit('0'));
  EXPECT_TRUE(IsAsciiDigit('9'));
  EXPECT_FALSE(IsAsciiDigit('a'));
  // Where char is signed this byte is negative, so the check must cope with values below zero.
  EXPECT_FALSE(IsAsciiDigit('\xD9'));  // a byte of a non-ASCII character
}

// Each forbidden character becomes one underscore, so the length stays the same. The second
// argument decides whether a box is shown, and the last may be left out.
TEST_F(BlockNameBoxes, SanitizeBlockName) {
  bool changed = false;
  EXPECT_EQ(SanitizeBlockName("a:b:c@d", true, &changed), "a_b_c_d");
  EXPECT_TRUE(changed);
  ASSERT_EQ(gNameBoxes.size(), 1u);
  // The text lists the whole forbidden set, not what was found: this name has no dollar sign.
  EXPECT_EQ(gNameBoxes[0].text, QStringLiteral("Имя блока содержит недопустимые символы \":$@\""));
  EXPECT_EQ(gNameBoxes[0].flags, 48);

  EXPECT_EQ(SanitizeBlockName("$x", false, &changed), "_x");
  EXPECT_TRUE(changed);
  EXPECT_EQ(SanitizeBlockName("Блок 1", true, &changed), "Блок 1");
  EXPECT_FALSE(changed);
  EXPECT_EQ(SanitizeBlockName("ok", true), "ok");
  EXPECT_EQ(gNameBoxes.size(), 1u);  // only the reported change showed a box
}

// Characters pair up by position, and the shorter list sets how many pairs count. With "abc"
// against "xy", c has no partner: it stays when the last argument is 0 and turns into that
// character otherwise.
TEST(CharReplace, ReplaceChars) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    char other;
    const char* want;
  } cases[] = {
      {"a:b$c@", ":$@", "___", 0, "a_b_c_"},
      {"abc", "abc", "xy", 0, "xyc"},     // only the first two pairs are used
      {"abc", "abc", "xy", '-', "xy-"},   // c matches no used pair
      {"aa", "aa", "xy", 0, "xx"},        // the first match counts
      {"abc", "", "xyz", 0, "abc"},
      {"abc", "b", "B", '.', ".B."},
      {"", ":", "_", '.', ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceChars(c.text, c.from, c.to, c.other), c.want) << c.text << " " << c.from;
}

TEST(CharReplace, SplitIntoCharacters) {
  EXPECT_TRUE(SplitIntoCharacters(QString()).isEmpty());
  const QString smile = QString::fromUtf16(u"\xD83D\xDE00");
  // Six UTF-16 units make five items, because only the smile is a valid pair. The lone low half
  // must stand before the lone high half; the other way round they would join into one character.
  const QString text = QStringLiteral("aЖ") + smile + QChar(0xDC00) + QChar(0xD800);
  const QStringList items = SplitIntoCharacters(text);
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0], QStringLiteral("a"));
  EXPECT_EQ(items[1], QStringLiteral("Ж"));
  EXPECT_EQ(items[2], smile);
  EXPECT_EQ(items[3], QString(QChar(0xDC00)));
  EXPECT_EQ(items[4], QString(QChar(0xD800)));  // lone high surrogate at the end
}

// The third letter of the first table has no partner and is ignored. A null or empty table leaves
// the text as it was, and a surrogate pair passes through whole.
TEST(CharReplace, ReplaceCharsByTable) {
  const QString smile = QString::fromUtf16(u"\xD83D\xDE00");
  EXPECT_EQ(ReplaceCharsByTable(QStringLiteral("Щука"), u"ЩуЖ", u"Su"), QStringLiteral("Suка"));
  EXPECT_EQ(ReplaceCharsByTable(QStringLiteral("abc"), u"xyz", u"XYZ"), QStringLiteral("abc"));
  EXPECT_EQ(ReplaceCharsByTable(QStringLiteral("abc"), nullptr, u"X"), QStringLiteral("abc"));
  EXPECT_EQ(ReplaceCharsByTable(QStringLiteral("abc"), u"", u"X"), QStringLiteral("abc"));
  EXPECT_EQ(ReplaceCharsByTable(QStringLiteral("aa"), u"aa", u"12"), QStringLiteral("11"));
  EXPECT_EQ(ReplaceCharsByTable(QStringLiteral("a") + smile, u"a", u"b"), QStringLiteral("b") + smile);
}

TEST_F(BlockCreation, WithoutParent) {
  // With no parent to own the block, the test must hold it. A unique name is asked for, yet
  // "Port1" stays, because SetParent is never called.
  std::unique_ptr<FakeBlock> b(Fake(CreateBlockOfKind(5, nullptr, nullptr, true, false)));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Kind, 5);
  EXPECT_EQ(b->Name, "Port1");
  EXPECT_EQ(fake.Calls, std::vector<std::string>{"new Port1"});  // tells nobody
}

TEST_F(BlockCreation, IntoParent) {
  // The arguments after the parent are the name, whether to make it unique, and the loading mark.
  // The block is linked before it gets its layer, and bus ports are reported last, for the port
  // but not for the subsystem below.
  FakeSubsystem parent(1, "Root", false);
  FakeBlock* port = Fake(CreateBlockOfKind(5, AsMacro(&parent), "P", true, false));
  ASSERT_TRUE(port);
  EXPECT_EQ(port->Name, "P_2");
  EXPECT_EQ(port->LayerId, 4);
  EXPECT_EQ(parent.BusPortChanges, 1);
  EXPECT_EQ(fake.Calls,
            (std::vector<std::string>{"new P", "parent unique", "layer", "bus ports"}));
  fake.Calls.clear();
  FakeBlock* sys = Fake(CreateBlockOfKind(1, AsMacro(&parent), nullptr, false, true));
  EXPECT_EQ(sys->Name, "Sys1");
  EXPECT_TRUE(sys->Loading);
  EXPECT_NE(dynamic_cast<FakeSubsystem*>(sys), nullptr);
  EXPECT_EQ(fake.Calls, (std::vector<std::string>{"new Sys1", "parent", "layer"}));
  EXPECT_EQ(parent.BusPortChanges, 1);
  EXPECT_EQ(parent.Children.front().get(), sys);  // linked first
}

// Creation fails before SetParent, so the parent is left without a half-made child. The user sees
// one box and the exception still reaches the caller.
TEST_F(BlockCreation, OutOfMemoryShowsMessageAndEnds) {
  fake.FailNext = true;
  FakeSubsystem parent(1, "Root", false);
  EXPECT_THROW(CreateBlockOfKind(2, AsMacro(&parent), "M", false, false), std::bad_alloc);
  ASSERT_EQ(gNameBoxes.size(), 1u);
  EXPECT_EQ(gNameBoxes[0].flags, 16);
  EXPECT_TRUE(parent.Children.empty());
}

// Uses no fixture, so the hook must be empty here. Creation then gives null instead of calling
// through a null pointer.
TEST(BlockCreationHook, NullWithoutServices) {
  EXPECT_EQ(BlockCreationServices(), nullptr);
  EXPECT_EQ(CreateBlockOfKind(0, nullptr, "x", false, false), nullptr);
}
