// The structure types' "types" section and binary record read back, as
// the holder writes them, and the default type set file.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "interface_texts/message_boxes.h"
#include "scheme_files/struct_types_form.h"
#include "tests/variables/struct_test_support.h"
#include "variables/array_var.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/value_limits.h"

namespace {

class StructTypesForm : public StructKinds {};

class StructTypesLimits : public StructKinds {
 protected:
  void SetUp() override {
    StructKinds::SetUp();
    boxes = 0;
    SetMessageBoxPresenter(&CountBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    StructKinds::TearDown();
  }
  static int CountBox(const QString&, const QString&, int) {
    ++boxes;
    return 1;
  }
  static inline int boxes = 0;
};

std::string TypeNames(const TStructHolder& h) {
  std::string all;
  for (int32_t i = 0; i < h.Count(); ++i) all += (i ? "," : "") + h.TypeNameAt(i);
  return all;
}

std::string SavedText(TStructHolder& h, int32_t indent = 0) {
  return BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(h.SaveText(io, indent)); });
}

// Point {x, y}; Segment {a Point, b Point}; Plain {n}.
void FillShapes(TStructHolder& h) {
  h.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Point").get());
  auto segment = MakeStruct({}, "Segment");
  for (const char* name : {"a", "b"}) {
    TStructVar* p = h.CloneOfType("Point");
    p->Name.SetUtf8(name);
    segment->AppendField(p);
  }
  h.AddCopy(segment.get());
  h.AddCopy(MakeStruct({{"I", "n"}}, "Plain").get());
}

TEST_F(StructTypesForm, EmptySection) {
  TStructHolder h;
  EXPECT_EQ(SavedText(h), "types\r\n begin\r\n end\r\n");
  EXPECT_EQ(SavedText(h, -1), "types\r\nbegin\r\nend\r\n");
  h.AddCopy(MakeStruct({}, "Stale").get());
  TTextSource text("types\n begin\n end\n");
  EXPECT_TRUE(ReadStructTypesText(h, text.reader));
  EXPECT_TRUE(h.IsEmpty());
}

TEST_F(StructTypesForm, SectionTextByteForByte) {
  TStructHolder h;
  FillShapes(h);
  const std::string text = SavedText(h, 1);
  EXPECT_EQ(text,
            " types\r\n"
            "  begin\r\n"
            "   struct type \"Point\" \r\n"
            "    begin\r\n"
            "     double name \"x\" default \"0\"\r\n"
            "     double name \"y\" default \"0\"\r\n"
            "    end\r\n"
            "   struct type \"Segment\" \r\n"
            "    begin\r\n"
            "     struct type \"Point\" name \"a\" default \"{0, 0}\"\r\n"
            "     struct type \"Point\" name \"b\" default \"{0, 0}\"\r\n"
            "    end\r\n"
            "   struct type \"Plain\" \r\n"
            "    begin\r\n"
            "     int name \"n\" default 0\r\n"
            "    end\r\n"
            "  end\r\n");
  TTextSource source(text);
  TStructHolder loaded;
  ASSERT_TRUE(ReadStructTypesText(loaded, source.reader));
  EXPECT_TRUE(source.Errors().empty());
  EXPECT_EQ(SavedText(loaded, 1), text);
}

TEST_F(StructTypesForm, ForwardReferencesAreFilledIn) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"Line\"\n   begin\n"
      "    struct type \"Pt\" name \"from\" default \"{1, 2}\"\n"
      "    int name \"width\"\n"
      "   end\n"
      "  struct type \"Pt\"\n   begin\n    double name \"x\"\n    double name \"y\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(ReadStructTypesText(h, text.reader));
  EXPECT_TRUE(text.Errors().empty());
  EXPECT_EQ(TypeNames(h), "Line,Pt");
  EXPECT_EQ(h.FindByName("Line")->TypeText(), "{{DD}I}");
  EXPECT_EQ(h.FindByName("Line")->GetField(0)->NameUtf8(), "from");
}

TEST_F(StructTypesForm, SyntaxErrorsSkipTheirBlock) {
  TTextSource text(
      "types\n begin\n"
      "  struct kind \"A\"\n   begin\n    double name \"x\"\n    begin\n    end\n   end\n"
      "  struct type \"B\"\n   begin\n    int name \"n\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(ReadStructTypesText(h, text.reader));
  EXPECT_EQ(TypeNames(h), "B");
  ASSERT_EQ(text.Errors().size(), 1u);
  EXPECT_NE(text.Errors()[0].find("Структуры: ошибка синтаксиса"), std::string::npos);
}

// Types are found by name: a type without one is a syntax error and its
// block is skipped (saved, it would not read back).
TEST_F(StructTypesForm, ATypeWithoutNameIsASyntaxError) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"\"\n   begin\n    int name \"n\"\n   end\n"
      "  struct type\n   begin\n    struct type \"B\" name \"b\"\n   end\n"
      "  struct type \"B\"\n   begin\n    int name \"n\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(ReadStructTypesText(h, text.reader));
  EXPECT_EQ(TypeNames(h), "B");
  ASSERT_EQ(text.Errors().size(), 2u);
  for (const auto& e : text.Errors())
    EXPECT_NE(e.find("Структуры: ошибка синтаксиса"), std::string::npos);
}

TEST_F(StructTypesForm, AnUnknownWordEndsTheSection) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"A\"\n   begin\n    int name \"n\"\n   end\n"
      "  Strange words\n"
      "  struct type \"B\"\n   begin\n   end\n"
      " end\n"
      "next\n");
  TStructHolder h;
  ASSERT_TRUE(ReadStructTypesText(h, text.reader));
  EXPECT_EQ(TypeNames(h), "A");
  ASSERT_EQ(text.Errors().size(), 1u);
  EXPECT_NE(text.Errors()[0].find("Структуры: неизвестное слово в описании структур: \"Strange\""),
            std::string::npos);
  ASSERT_TRUE(text.reader.NextLine(true));
  EXPECT_EQ(text.reader.Line(), "next");
}

TEST_F(StructTypesForm, ATypeDefinedTwiceKeepsTheLaterDefinition) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"A\"\n   begin\n    int name \"n\"\n   end\n"
      "  struct type \"B\"\n   begin\n    struct type \"A\" name \"a\"\n   end\n"
      "  struct type \"A\"\n   begin\n    double name \"x\"\n    double name \"y\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(ReadStructTypesText(h, text.reader));
  EXPECT_EQ(TypeNames(h), "B,A");
  EXPECT_EQ(h.FindByName("A")->TypeText(), "{DD}");
  EXPECT_EQ(h.FindByName("B")->TypeText(), "{{DD}}");
  ASSERT_EQ(text.Errors().size(), 1u);
  EXPECT_NE(text.Errors()[0].find("\"A\""), std::string::npos);
}

// A later definition that holds a field of its own type finds the type
// empty, as a first definition does: the types read back as they are saved.
TEST_F(StructTypesForm, ALaterDefinitionOfItsOwnTypeReadsBackAsSaved) {
  TTextSource text(
      "types\n begin\n"
      "  struct type \"A\"\n   begin\n    int name \"n\" default 5\n   end\n"
      "  struct type \"A\"\n   begin\n    struct type \"A\" name \"self\"\n   end\n"
      " end\n");
  TStructHolder h;
  ASSERT_TRUE(ReadStructTypesText(h, text.reader));
  EXPECT_EQ(TypeNames(h), "A");
  EXPECT_EQ(h.FindByName("A")->TypeText(), "{{}}");
  const std::string saved = SavedText(h);
  TTextSource again(saved);
  TStructHolder back;
  ASSERT_TRUE(ReadStructTypesText(back, again.reader));
  EXPECT_TRUE(again.Errors().empty());
  EXPECT_EQ(SavedText(back), saved);
}

// A later definition that reaches the earlier one through another type:
// the types hold what their saved text reads back to, and save in an order
// that reads back to them.
TEST_F(StructTypesForm, ALaterDefinitionReadsBackAsSaved) {
  struct TCase {
    const char* text;
    const char* names;
    const char* firstType;  // TypeText of the first type listed
  };
  const TCase cases[] = {
      // B holds A; A, defined again, holds B, which holds A empty.
      {"  struct type \"A\"\n   begin\n    int name \"n\"\n   end\n"
       "  struct type \"B\"\n   begin\n    struct type \"A\" name \"a\"\n   end\n"
       "  struct type \"A\"\n   begin\n    struct type \"B\" name \"b\"\n   end\n",
       "B,A", "{{{{}}}}"},
      // P holds S before S is defined; S is defined holding itself, then
      // again holding P: the P inside S holds S empty, not the earlier S.
      {"  struct type \"P\"\n   begin\n    double name \"x\"\n"
       "    struct type \"S\" name \"s\"\n   end\n"
       "  struct type \"S\"\n   begin\n    struct type \"S\" name \"self\"\n   end\n"
       "  struct type \"S\"\n   begin\n    struct type \"P\" name \"p\"\n   end\n",
       "P,S", "{D{{D{}}}}"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    TTextSource text(std::string("types\n begin\n") + c.text + " end\n");
    TStructHolder h;
    ASSERT_TRUE(ReadStructTypesText(h, text.reader));
    EXPECT_EQ(TypeNames(h), c.names);
    EXPECT_EQ(h.TypeAt(0)->TypeText(), c.firstType);
    const std::string saved = SavedText(h);
    TTextSource again(saved);
    TStructHolder back;
    ASSERT_TRUE(ReadStructTypesText(back, again.reader));
    EXPECT_TRUE(again.Errors().empty());
    EXPECT_EQ(SavedText(back), saved);
  }
}

TEST_F(StructTypesForm, ATextThatEndsEarlyFails) {
  TTextSource text("types\n begin\n  struct type \"A\"\n   begin\n    int name \"n\"\n");
  TStructHolder h;
  EXPECT_FALSE(ReadStructTypesText(h, text.reader));
}

// Translates "gain" into "усиление" and remembers the paths it was asked for.
TEST_F(StructTypesForm, BinaryRoundTripAndTruncation) {
  TStructHolder h;
  FillShapes(h);
  const std::string bytes = BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(h.SaveBin(io)); });
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\0\0\0", 4));
  // The first type's record follows at once: no letter byte before a type.
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));

  TByteSource source(bytes);
  TStructHolder loaded;
  ASSERT_TRUE(ReadStructTypesBin(loaded, source.io()));
  EXPECT_EQ(TypeNames(loaded), "Point,Segment,Plain");
  EXPECT_EQ(SavedText(loaded), SavedText(h));

  // Ending in the middle of the third type: failure, and nothing is kept.
  TStructHolder third;
  third.AddCopy(MakeStruct({}, "Old").get());
  TByteSource cut(bytes.substr(0, bytes.size() - 6));
  EXPECT_FALSE(ReadStructTypesBin(third, cut.io()));
  EXPECT_TRUE(third.IsEmpty());

  TByteSource huge(std::string("\xff\xff\xff\x7f", 4) + std::string(64, '\0'));
  EXPECT_FALSE(ReadStructTypesBin(third, huge.io()));
  EXPECT_TRUE(third.IsEmpty());
}

// -------------------------------------------------------- default type set

TEST_F(StructTypesForm, DefaultTypeSetFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("Types.dat");
  TStructHolder h;
  FillShapes(h);
  ASSERT_TRUE(SaveStructTypesFile(h, path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  file.close();
  EXPECT_TRUE(content.startsWith("\xEF\xBB\xBFtypes\r\n begin\r\n"));
  EXPECT_EQ(content.mid(3).toStdString(), SavedText(h));

  TStructHolder loaded;
  LoadStructTypesFile(loaded, path);
  EXPECT_EQ(TypeNames(loaded), "Point,Segment,Plain");

  // A missing file, an empty name or a file without a "types" line leave
  // the holder as it is.
  LoadStructTypesFile(loaded, dir.filePath("Missing.dat"));
  LoadStructTypesFile(loaded, QString());
  QFile other(dir.filePath("Other.dat"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("; nothing\nvars\n");
  other.close();
  LoadStructTypesFile(loaded, other.fileName());
  EXPECT_EQ(TypeNames(loaded), "Point,Segment,Plain");
  EXPECT_FALSE(SaveStructTypesFile(h, QString()));
}

// --------------------------------------------------- the factory and users

}  // namespace

TEST_F(StructTypesLimits, AFieldDefaultInATypeFileIsALoadError) {
  TTextSource text(
      "types\n"
      "begin\n"
      " struct type \"T\"\n"
      " begin\n"
      "  matrix char name \"m\" default \"[1,2147483000]\"\n"
      "  double name \"d\" default \"2\"\n"
      " end\n"
      "end\n");
  TStructHolder types;
  EXPECT_TRUE(ReadStructTypesText(types, text.reader));
  ASSERT_EQ(types.Count(), 1);
  const TStructVar* t = types.TypeAt(0);
  ASSERT_EQ(t->FieldCount(), 2);
  EXPECT_EQ(static_cast<TArrayVar*>(t->GetField(0))->DefColumns, 0);
  EXPECT_EQ(t->GetField(1)->DefaultText(), "2");
  const std::vector<std::string> errors = text.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"m\""), std::string::npos) << errors[0];
}

namespace {

// Types T0 = {D a} and Tk = {Tk-1 a; Tk-1 b}: type k expands to 3 * 2^k - 1
// variables. `descending` defines them from the last to the first, so that
// each definition multiplies the types read before it.
std::string DoublingTypes(int levels, bool descending) {
  std::string text = "types\nbegin\n";
  for (int i = 0; i < levels; ++i) {
    const int k = descending ? levels - 1 - i : i;
    text += " struct type \"T" + std::to_string(k) + "\"\n begin\n";
    if (k == 0) {
      text += "  double name \"a\"\n";
    } else {
      const std::string inner = "T" + std::to_string(k - 1);
      text += "  struct type \"" + inner + "\" name \"a\"\n";
      text += "  struct type \"" + inner + "\" name \"b\"\n";
    }
    text += " end\n";
  }
  return text + "end\n";
}

int64_t CountByWalk(TVar* var) {
  if (!var) return 0;
  if (var->TypeLetter() == 'M') return 1 + CountByWalk(static_cast<TArrayVar*>(var)->Element);
  if (var->TypeLetter() != '{') return 1;
  auto* s = static_cast<TStructVar*>(var);
  int64_t count = 1;
  for (int32_t i = 0; i < s->FieldCount(); ++i) count += CountByWalk(s->GetField(i));
  return count;
}

// Loads 24 doubling types; what every order of definition must give.
void CheckDoublingTypesAreBounded(bool descending) {
  const std::string file = DoublingTypes(24, descending);
  EXPECT_LT(file.size(), 2500u);
  TTextSource text(file);
  TStructHolder types;
  EXPECT_TRUE(ReadStructTypesText(types, text.reader));
  EXPECT_EQ(types.Count(), 24);
  const std::vector<std::string> errors = text.Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("\"T"), std::string::npos) << errors[0];
  // The limit holds for the file's types together, not for each alone.
  int64_t total = 0;
  for (int32_t i = 0; i < types.Count(); ++i) {
    TStructVar* t = types.TypeAt(i);
    EXPECT_EQ(t->ExpandedVarCount(), CountByWalk(t)) << t->StructTypeName();
    total += t->ExpandedVarCount();
  }
  EXPECT_LE(total, MaxExpandedStructVars);
  if (!descending) {
    // Every type while the file's types stay within the limit is complete;
    // the first that would take them beyond it is refused by name.
    EXPECT_EQ(types.FindByName("T17")->ExpandedVarCount(), 3 * (int64_t{1} << 17) - 1);
    EXPECT_EQ(types.FindByName("T18")->FieldCount(), 0);
    EXPECT_NE(errors[0].find("\"T18\""), std::string::npos) << errors[0];
  }
}

}  // namespace

TEST_F(StructTypesLimits, StructureTypesCannotExpandWithoutBound) { CheckDoublingTypesAreBounded(false); }

// Each later definition would multiply the types read before it.
TEST_F(StructTypesLimits, LaterDefinitionsCannotExpandEarlierTypesWithoutBound) {
  CheckDoublingTypesAreBounded(true);
}

TEST_F(StructTypesLimits, OrdinaryNestedTypesLoadWhole) {
  TTextSource small(DoublingTypes(5, true));
  TStructHolder types;
  EXPECT_TRUE(ReadStructTypesText(types, small.reader));
  EXPECT_TRUE(small.Errors().empty());
  EXPECT_EQ(types.FindByName("T4")->ExpandedVarCount(), 3 * 16 - 1);
}

// A text element owns a heap block of its own: the limit counts the block
// as the allocator makes it, not only its characters.
