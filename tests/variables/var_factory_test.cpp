// Variables made from a type letter or a type-letter string, with the
// registration points that the matrix and structure kinds fill.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "variables/plain_vars.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"

namespace {

// Stand-ins for the container kinds: they keep what the factory hands them.
class FakeMatrix : public TDoubleVar {
 public:
  // Owns the element: deleting the outermost matrix frees the whole chain, so a test holds just
  // that one pointer.
  explicit FakeMatrix(TVar* e) : element(e) {}
  ~FakeMatrix() override { delete element; }
  char TypeLetter() const override { return 'M'; }
  std::string TypeText() const override { return "M" + element->TypeText(); }
  TVar* element;
};

class FakeStruct : public TDoubleVar {
 public:
  // Copies the pointers out of the caller's vector and deletes them at the end, so nobody else may
  // free the fields after this.
  explicit FakeStruct(std::vector<TVar*>& f) : fields(f) {}
  ~FakeStruct() override {
    for (TVar* v : fields) delete v;
  }
  char TypeLetter() const override { return '{'; }
  std::string TypeText() const override {
    std::string s = "{";
    for (TVar* v : fields) s += v->TypeText();
    return s + "}";
  }
  std::vector<TVar*> fields;
};

TVar* WrapFake(TVar* element) { return new FakeMatrix(element); }
TVar* BuildFake(std::vector<TVar*>& fields) { return new FakeStruct(fields); }

struct TMakerCall {
  std::string typeName;
  TStructHolder* holder;
  bool makeMissing;
};
// The arguments of the latest MakeFakeStruct call, kept so that a test can check what NewVarOfType
// passed on.
TMakerCall lastStructCall;
// Knows every type name but "Missing", for which it returns null unless makeMissing asks for a
// variable anyway. The structure it makes has no fields.
TVar* MakeFakeStruct(const std::string& typeName, TStructHolder* holder, bool makeMissing) {
  lastStructCall = {typeName, holder, makeMissing};
  if (typeName == "Missing" && !makeMissing) return nullptr;
  std::vector<TVar*> none;
  return new FakeStruct(none);
}

// Puts the fake container kinds into the factory's global registration points and clears them
// after each test. The '{' kind is cleared as well, since one test registers it.
class VarFactory : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMatrixWrapper(&WrapFake);
    RegisterStructBuilder(&BuildFake);
  }
  void TearDown() override {
    RegisterMatrixWrapper(nullptr);
    RegisterStructBuilder(nullptr);
    RegisterVarKind('{', nullptr);
  }
};

// Each letter must give a variable that reports the same letter back, with the size listed here,
// no name and the default 0.
TEST_F(VarFactory, PlainKindsByLetter) {
  const struct {
    char letter;
    int32_t size;
  } kinds[] = {{'D', 8}, {'F', 4}, {'I', 4}, {'H', 2}, {'C', 1}, {'L', 1}, {'S', 1}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.letter);
    std::unique_ptr<TVar> v(NewVarOfType(k.letter, "", nullptr, false));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->TypeLetter(), k.letter);
    EXPECT_EQ(v->TypeText(), std::string(1, k.letter));
    EXPECT_EQ(v->ValueSize(), k.size);
    EXPECT_TRUE(v->IsPlain());
    EXPECT_TRUE(v->Name.IsEmpty());
    EXPECT_EQ(v->DefaultText(), "0");
  }
  // Signals are logicals, logicals chars.
  std::unique_ptr<TVar> s(NewVarOfType('S', "", nullptr, false));
  EXPECT_NE(dynamic_cast<TLogicalVar*>(s.get()), nullptr);
  EXPECT_NE(dynamic_cast<TCharVar*>(s.get()), nullptr);
}

// The '{' letter gives null although a structure builder is registered: the builder serves type
// strings, and NewVarOfType looks for a kind set with RegisterVarKind.
TEST_F(VarFactory, UnknownAndUnregisteredLetters) {
  for (char letter : {'Q', 'x', '}', '*', '\0'})
    EXPECT_EQ(NewVarOfType(letter, "", nullptr, false), nullptr);
  // Without a registered kind these letters make nothing rather than a stand-in.
  for (char letter : {'A', 'V', '{'}) EXPECT_EQ(NewVarOfType(letter, "", nullptr, false), nullptr);
}

TEST_F(VarFactory, StructureLetterGoesToTheRegisteredKind) {
  RegisterVarKind('{', &MakeFakeStruct);
  // A made-up address. It is only compared and never followed, which is enough to show that the
  // holder is passed through unchanged.
  TStructHolder* holder = reinterpret_cast<TStructHolder*>(0x1234);
  std::unique_ptr<TVar> v(NewVarOfType('{', "TPoint", holder, false));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(lastStructCall.typeName, "TPoint");
  EXPECT_EQ(lastStructCall.holder, holder);
  EXPECT_FALSE(lastStructCall.makeMissing);
  EXPECT_EQ(NewVarOfType('{', "Missing", nullptr, false), nullptr);
  std::unique_ptr<TVar> missing(NewVarOfType('{', "Missing", nullptr, true));
  EXPECT_NE(missing, nullptr);
}

// M takes the one type that follows it, and a brace takes types up to its closing partner, so
// {IM{DS}} is read to position 8. A container without content, an unclosed brace or an unknown
// letter inside makes the whole text fail, and no partly built variable comes back.
TEST_F(VarFactory, FromTypeStrings) {
  const struct {
    const char* text;
    const char* typeText;  // null: no variable
    size_t end;            // position after reading
  } cases[] = {
      {"D", "D", 1},
      {"MD", "MD", 2},
      {"MMI", "MMI", 3},
      {"{ID}", "{ID}", 4},
      {"{IM{DS}}", "{IM{DS}}", 8},
      {"M{LC}", "M{LC}", 5},
      {"DI", "D", 1},  // one variable per call
      {"", nullptr, 0},
      {"{", nullptr, 1},
      {"{}", nullptr, 2},
      {"M", nullptr, 1},
      {"M*", nullptr, 2},
      {"{ID", nullptr, 3},
      {"{IQ}", nullptr, 3},
      {"Q", nullptr, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    size_t position = 0;
    std::unique_ptr<TVar> v(VarFromTypeString(c.text, position));
    if (c.typeText) {
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->TypeText(), c.typeText);
      EXPECT_EQ(position, c.end);
    } else {
      EXPECT_EQ(v, nullptr);
    }
  }
  // Reading goes on from where the last call stopped.
  size_t position = 0;
  // The first call reads D and leaves position at 1, the second reads MI up to 3, and the third
  // finds the end of the text and returns null.
  const std::string text = "DMI";
  std::unique_ptr<TVar> first(VarFromTypeString(text, position));
  std::unique_ptr<TVar> second(VarFromTypeString(text, position));
  EXPECT_EQ(first->TypeText(), "D");
  EXPECT_EQ(second->TypeText(), "MI");
  EXPECT_EQ(VarFromTypeString(text, position), nullptr);
}

TEST_F(VarFactory, TypesNestedTooDeeplyGiveNoVariable) {
  // A type text from a model or a stream may nest without end: it gives no
  // variable instead of exhausting the stack.
  for (const std::string& text : {std::string(1000000, 'M') + "D",
                                  std::string(1000000, '{') + "D" + std::string(1000000, '}')}) {
    size_t position = 0;
    std::unique_ptr<TVar> v(VarFromTypeString(text, position));
    EXPECT_EQ(v, nullptr);
  }
  // The deepest type any variable may have is still made.
  size_t position = 0;
  // The innermost D counts as a level too, so MaxVarNesting - 1 matrices around it reach the limit
  // exactly. One M more, as below, is refused.
  const std::string deepest = std::string(MaxVarNesting - 1, 'M') + "D";
  std::unique_ptr<TVar> v(VarFromTypeString(deepest, position));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->TypeText(), deepest);
  // The call above left position at the end of the text. Without this reset the next one could
  // return null for that reason and not because of the nesting.
  position = 0;
  EXPECT_EQ(VarFromTypeString("M" + deepest, position), nullptr);
}

// Undoes what SetUp registered. M and '{' are valid letters, but with nothing to build the
// container the result is null, even though the types inside could be made.
TEST_F(VarFactory, WithoutContainerKindsContainersFail) {
  RegisterMatrixWrapper(nullptr);
  RegisterStructBuilder(nullptr);
  size_t position = 0;
  EXPECT_EQ(VarFromTypeString("MD", position), nullptr);
  position = 0;
  EXPECT_EQ(VarFromTypeString("{ID}", position), nullptr);
}

}  // namespace
