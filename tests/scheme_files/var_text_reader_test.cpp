// Variables in the scheme text format as the scheme readers read them: the
// attribute words of one line, lists of descriptions between "begin" and
// "end" with their errors and limits, and text round trips.
#include <gtest/gtest.h>

#include <QStringList>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_pairs.h"
#include "sample_variables.h"
#include "scheme_files/var_text_reader.h"
#include "tests/variables/comma_locale.h"
#include "tests/variables/form_test_streams.h"
#include "tests/variables/matrix_test_values.h"
#include "tests/variables/struct_test_support.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/plain_vars.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/value_limits.h"
#include "variables/var_factory.h"

namespace {

class VarTextReader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
};

std::string TextLine(TVar& v, int32_t indent = 0, int32_t depth = 0) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveText(io, indent, depth)); });
}

std::string Names(const TStructVar& s) {
  QStringList names;
  s.FieldNames(names);
  return names.join(',').toStdString();
}

// Reads a text line as the structure reader does for the kinds with one
// type word: the type keyword makes the variable, which reads the rest.
std::unique_ptr<TVar> ReadLine(TTextOfLines& text, const std::string& prefix = "P") {
  const char* cursor = nullptr;
  std::string word = text.reader.ReadWord(cursor);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const char letter = TypeLetterFromKeyword(word);
  std::unique_ptr<TVar> v(NewVarOfType(letter, "", nullptr, false));
  if (v) {
    EXPECT_TRUE(TVarTextReader(text.reader).ReadLine(*v, cursor, prefix));
  }
  return v;
}

TEST_F(VarTextReader, ReadingAttributeWords) {
  struct TCase {
    const char* text;
    std::function<void(TVar&)> check;
    const char* errors;
  };
  const std::vector<TCase> cases = {
      {"double name \"x\" in run foo hide",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "x");
         EXPECT_EQ(v.DirLetter, 'i');
         EXPECT_EQ(v.Visibility, 1);  // after the unknown word nothing is read
         EXPECT_EQ(v.RunMark, 2);     // and the run mark is not settled
       },
       "P: неизвестное слово в описании переменных: \"foo\"\n"},
      {"int name \"n\" oneindex out",
       [](TVar& v) { EXPECT_EQ(v.DirLetter, 'o'); },
       "P: модификатор \"oneindex\" разрешен только для матриц\n"},
      // A word is an attribute only when the whole word is one; the message
      // names it as written.
      {"double Name \"x\" OUTS in",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "x");
         EXPECT_EQ(v.DirLetter, 0);
       },
       "P: неизвестное слово в описании переменных: \"OUTS\"\n"},
      {"double name \"x\" i", [](TVar& v) { EXPECT_EQ(v.DirLetter, 0); },
       "P: неизвестное слово в описании переменных: \"i\"\n"},
      {"double name \"x\" multi out", [](TVar& v) { EXPECT_EQ(v.MultiMark, 2); }, ""},
      {"double name \"x\" in multi", [](TVar& v) { EXPECT_EQ(v.MultiMark, 1); }, ""},
      {"int name \"n\" menu in", [](TVar& v) { EXPECT_EQ(v.DirLetter, 'i'); }, ""},
      {"int name \"n\" in menu", [](TVar& v) { EXPECT_EQ(v.DirLetter, 'I'); }, ""},
      {"int name \"n\" out menu in", [](TVar& v) { EXPECT_EQ(v.DirLetter, 'I'); }, ""},
      {"INT NAME \"N\" OUT Run Default 0x10",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "N");
         EXPECT_EQ(v.DirLetter, 'o');
         EXPECT_EQ(v.RunMark, 1);
         EXPECT_EQ(v.DefaultText(), "16");
       },
       ""},
      {"double name \"a\\\"b\\nc\" showrem default \"?\"",
       [](TVar& v) {
         EXPECT_EQ(v.NameUtf8(), "a\"b\nc");
         EXPECT_EQ(v.ShowRemMark, 2);  // no remark
         EXPECT_EQ(v.DefaultText(), "?");
       },
       ""},
      {"char name \"c\" comment \"note\" showrem hide",
       [](TVar& v) {
         EXPECT_EQ(v.GetRem(), "note");
         EXPECT_EQ(v.ShowRemMark, 1);
         EXPECT_EQ(v.Visibility, 2);
       },
       ""},
      {"string name \"s\" default \"a\" + \"b\"",
       [](TVar& v) { EXPECT_EQ(v.DefaultText(), "ab"); }, ""},
      {"string name \"s\" default \"one\"+\r\n+\"two\"",
       [](TVar& v) { EXPECT_EQ(v.DefaultText(), "onetwo"); }, ""},
      {"runtime", [](TVar& v) { EXPECT_EQ(v.NameUtf8(), ""); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TTextOfLines text(c.text);
    std::unique_ptr<TVar> v = ReadLine(text);
    ASSERT_NE(v, nullptr);
    c.check(*v);
    EXPECT_EQ(text.Errors(), c.errors);
  }
}

void ExpectTextRoundTrips() {
  for (const auto& v : SampleVariables()) {
    const std::string line = TextLine(*v, 2);
    SCOPED_TRACE(line);
    TTextOfLines text(line);
    std::unique_ptr<TVar> back = ReadLine(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(text.Errors(), "");
    EXPECT_EQ(TextLine(*back, 2), line);
    EXPECT_TRUE(back->SameAs(v.get(), 0));
  }
}

TEST_F(VarTextReader, TextLineRoundTripIsByteExact) { ExpectTextRoundTrips(); }

TEST_F(VarTextReader, TextLineRoundTripDoesNotDependOnTheLocale) {
  TScopedCommaLocale comma;
  ExpectTextRoundTrips();
}

TEST_F(VarTextReader, AnEmptyCommentRemovesTheRemark) {
  TTextOfLines text("comment \"\"");
  TIntVar v("n");
  v.SetRem("old");
  v.ShowRemMark = 1;
  const char* cursor = nullptr;
  EXPECT_TRUE(TVarTextReader(text.reader).ReadLine(v, cursor, "P"));
  EXPECT_FALSE(v.HasRem());
  EXPECT_EQ(v.ShowRemMark, 2);
}

TEST_F(VarTextReader, TextLine) {
  auto v = MakeMatrixVar("MD", true);
  v->Name.SetUtf8("v");
  v->SetDirLetter('i');
  v->ParseDefaultText("[3] 0");
  EXPECT_EQ(WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v->SaveText(io, 1, 0)); }),
            " matrix double oneindex name \"v\" in default \"[3] 0\"\r\n");

  auto back = MakeMatrixVar("MD");
  TTextOfLines line("oneindex name \"v\" in run hide default \"[3] 0\"\r\n");
  const char* position = nullptr;
  ASSERT_TRUE(TVarTextReader(line.reader).ReadLine(*back, position, "blk"));
  EXPECT_EQ(line.Errors(), "");
  EXPECT_EQ(back->OneIndex, 1);
  EXPECT_EQ(back->DefaultText(), "[3] 0");
  EXPECT_EQ(back->Visibility, 2);
  EXPECT_EQ(back->Element->Visibility, 2);  // a hidden array hides its elements
  EXPECT_EQ(back->Element->DirLetter, 'i');
  EXPECT_EQ(back->Element->RunMark, 1);

  // A hidden matrix (not an array) keeps its element shown.
  auto matrix = MakeMatrixVar("MD");
  TTextOfLines hidden("hide\r\n");
  position = nullptr;
  ASSERT_TRUE(TVarTextReader(hidden.reader).ReadLine(*matrix, position, "blk"));
  EXPECT_EQ(matrix->Visibility, 2);
  EXPECT_EQ(matrix->Element->Visibility, 1);
}

TEST_F(VarTextReader, ReadingAListReportsBadLinesAndGoesOn) {
  TTextSource text(
      "vars\n"
      " begin\n"
      "  double name \"k\" in run default \"2.5\"\n"
      "  blob name \"b\"\n"
      "  ; a comment\n"
      "  int name \"k\" out default 3\n"
      "  matrix double oneindex name \"v\" default \"[3] 1\"\n"
      "  struct type \"Missing\" name \"s\"\n"
      " end\n"
      "after\n");
  text.reader.NextLine(true);  // the "vars" line
  TStructVar s;
  ASSERT_TRUE(TVarTextReader(text.reader).ReadList(s, "Блок", nullptr, nullptr, true));
  EXPECT_EQ(Names(s), "k,k1,v,s");
  EXPECT_EQ(s.TypeText(), "{DIMD{}}");
  EXPECT_EQ(s.GetField(0)->DefaultText(), "2.5");
  EXPECT_EQ(s.GetField(0)->RunMark, 1);
  EXPECT_EQ(s.GetField(2)->IndexCount(), 1);
  EXPECT_EQ(s.GetField(3)->StructTypeName(), "Missing");
  const auto errors = text.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Блок: ошибка в описании типа поля"), std::string::npos);
  EXPECT_NE(errors[1].find("Блок: имя \"k\" используется повторно"), std::string::npos);
  ASSERT_TRUE(text.reader.NextLine(true));
  EXPECT_EQ(text.reader.Line(), "after");
}

// A field refers to its structure type by name. One without a name is
// refused when read: it would be saved as "struct" alone, which no reader
// takes back, and the field would be lost on the next load.
TEST_F(VarTextReader, AStructureFieldWithoutTypeNameIsRefused) {
  TTextSource text(
      "vars\n begin\n  struct type \"\" name \"s\"\n  struct type\n  int name \"n\"\n end\n");
  text.reader.NextLine(true);
  TStructVar s;
  ASSERT_TRUE(TVarTextReader(text.reader).ReadList(s, "P", nullptr, nullptr, true));
  EXPECT_EQ(Names(s), "n");
  const auto errors = text.Errors();
  ASSERT_EQ(errors.size(), 2u);
  for (const auto& e : errors) EXPECT_NE(e.find("P: ошибка в описании типа поля"), std::string::npos);
}

// The list words and type words are read in any case; a word that only
// looks like one (a longer word, another letter) is no keyword.
TEST_F(VarTextReader, ListAndTypeWordsInAnyCase) {
  struct TCase {
    const char* text;
    const char* names;
    const char* typeText;
    size_t errors;
  };
  const TCase cases[] = {
      {"BEGIN\n DOUBLE name \"a\"\n Matrix INT name \"b\"\nEnd\nafter\n", "a,b", "{DMI}", 0},
      {"begin\n doublex name \"a\"\n int name \"b\"\nend\nafter\n", "b", "{I}", 1},
      {"begin\n aVeryLongWordThatIsNoType name \"a\"\n char name \"c\"\nend\nafter\n", "c",
       "{C}", 1},
      {"begin\n endx\n float name \"f\"\nENDE\nend\nafter\n", "f", "{F}", 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    TTextSource text(c.text);
    TStructVar s;
    EXPECT_TRUE(TVarTextReader(text.reader).ReadList(s, "P", nullptr, nullptr, true));
    EXPECT_EQ(Names(s), c.names);
    EXPECT_EQ(s.TypeText(), c.typeText);
    EXPECT_EQ(text.Errors().size(), c.errors);
    ASSERT_TRUE(text.reader.NextLine(true));
    EXPECT_EQ(text.reader.Line(), "after");
  }
}

TEST_F(VarTextReader, AListThatEndsEarly) {
  TTextSource strict("begin\n double name \"x\"\n");
  TStructVar s;
  EXPECT_FALSE(TVarTextReader(strict.reader).ReadList(s, "P", nullptr, nullptr, true));
  EXPECT_EQ(Names(s), "x");
  TTextSource lenient("begin\n double name \"x\"\n");
  EXPECT_TRUE(TVarTextReader(lenient.reader).ReadList(s, "P", nullptr, nullptr, false));
}

// A list read from text is laid out once at its end: offsets, size, the
// plain flag and the expanded count must match a list built field by field,
// also when the list ends early or a field is refused on the way.
TEST_F(VarTextReader, AListReadInOneGoHasTheLayoutOfOneBuiltFieldByField) {
  struct TCase {
    const char* text;
    bool strictOk;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  const TCase cases[] = {
      {"begin\n double name \"d\"\n int name \"i\"\n float name \"b\"\nend\n", true,
       {{"D", "d"}, {"I", "i"}, {"F", "b"}}},
      {"begin\n signal name \"s\"\n double name \"d\"\n string name \"a\"\nend\n", true,
       {{"S", "s"}, {"D", "d"}, {"A", "a"}}},
      {"begin\n int name \"i\"\n nosuchtype name \"x\"\n double name \"d\"\n", false,
       {{"I", "i"}, {"D", "d"}}},
  };
  for (const TCase& c : cases) {
    TTextSource text(c.text);
    TStructVar read;
    EXPECT_EQ(TVarTextReader(text.reader).ReadList(read, "P", nullptr, nullptr, true), c.strictOk) << c.text;
    auto built = MakeStruct(c.fields);
    ASSERT_EQ(read.TypeText(), built->TypeText()) << c.text;
    EXPECT_EQ(read.BlockSize(), built->BlockSize()) << c.text;
    EXPECT_EQ(read.PlainBlock(), built->PlainBlock()) << c.text;
    EXPECT_EQ(read.ExpandedVarCount(), built->ExpandedVarCount()) << c.text;
    for (int32_t i = 0; i < built->FieldCount(); ++i)
      EXPECT_EQ(read.FieldOffset(i), built->FieldOffset(i)) << c.text << " field " << i;
    // The list stays usable: a field added later is laid out at once.
    read.AppendField(NewField("D", "later"));
    built->AppendField(NewField("D", "later"));
    EXPECT_EQ(read.FieldOffset(read.FieldCount() - 1), built->FieldOffset(built->FieldCount() - 1));
  }
}

// The owner's name in load messages is made only when a message is written,
// and once for all of a list's messages.
TEST_F(VarTextReader, TheMessagePrefixIsMadeOnlyForAMessage) {
  struct TCase {
    const char* text;
    int makes;
    size_t errors;
  };
  const TCase cases[] = {
      {"begin\n double name \"a\"\n int name \"b\" in\nend\n", 0, 0},
      {"begin\n nosuchtype name \"a\"\n int name \"a\"\n int name \"a\"\nend\n", 1, 2},
      {"begin\n double name \"a\" sparkle\nend\n", 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    static int makes;
    makes = 0;
    const TMessagePrefix prefix(
        [](void* owner) {
          ++makes;
          return std::string(static_cast<const char*>(owner));
        },
        const_cast<char*>("Блок.Под"));
    TTextSource text(c.text);
    TStructVar s;
    EXPECT_TRUE(TVarTextReader(text.reader).ReadList(s, prefix, nullptr, nullptr, true));
    EXPECT_EQ(makes, c.makes);
    const auto errors = text.Errors();
    ASSERT_EQ(errors.size(), c.errors);
    for (const auto& e : errors) EXPECT_NE(e.find("Блок.Под: "), std::string::npos) << e;
  }
}

TEST_F(VarTextReader, DeeplyNestedTypeWordsAreRefused) {
  std::string line = " ";
  for (int k = 0; k < 300; ++k) line += "matrix ";
  TTextSource text("begin\n" + line + "double name \"m\"\n matrix matrix int name \"ok\"\nend\n");
  TStructVar s;
  ASSERT_TRUE(TVarTextReader(text.reader).ReadList(s, "P", nullptr, nullptr, true));
  EXPECT_EQ(s.TypeText(), "{MMI}");
  EXPECT_EQ(text.Errors().size(), 1u);
}

TEST_F(VarTextReader, FieldDefaultsHoldingSeparatorsSurviveATextSaveAndLoad) {
  // Field defaults as typed: a number with a decimal comma, texts with
  // commas, quotes, backslashes and braces.
  struct Case {
    std::vector<std::pair<std::string, std::string>> fields;  // type, default
  } cases[] = {
      {{{"D", "1,5"}, {"D", "7"}, {"I", "0"}}},
      {{{"A", "x, y"}, {"I", "7"}}},
      {{{"A", "a}b"}, {"A", "say \"hi\", \\ ok"}, {"A", " lead"}, {"I", "3"}}},
      {{{"A", "[open"}, {"A", "{x"}, {"D", "2"}}},
  };
  for (const auto& c : cases) {
    // The types as the loader knows them carry no defaults: what the loaded
    // variables hold comes from their saved default texts.
    TStructHolder types;
    auto bare = std::make_unique<TStructVar>(std::string(), "T", 0);
    for (size_t i = 0; i < c.fields.size(); ++i)
      bare->AppendField(NewField(c.fields[i].first, "f" + std::to_string(i)));
    types.AddCopy(bare.get());
    auto bareOuter = MakeStruct({{"I", "k"}}, "U");
    bareOuter->AppendField(bare->CloneStruct());
    types.AddCopy(bareOuter.get());

    std::unique_ptr<TStructVar> type(bare->CloneStruct());
    for (size_t i = 0; i < c.fields.size(); ++i)
      type->GetField(int32_t(i))->ParseDefaultText(c.fields[i].second);
    // A structure-typed variable, a matrix of them and one inside another
    // structure, each keeping the type's defaults.
    TStructVar list;
    list.AppendField(type->CloneStruct());
    list.GetField(0)->Name.SetUtf8("s");
    auto* matrix = new TArrayVar("m", 1, 2, type->CloneStruct());
    list.AppendField(matrix);
    auto outer = MakeStruct({{"I", "k"}}, "U");
    outer->AppendField(type->CloneStruct());
    outer->Name.SetUtf8("o");
    list.AppendField(outer.release());

    const std::string saved =
        BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(list.SaveFieldsText(io, 0, "vars")); });
    TTextSource text(saved);
    text.reader.NextLine(true);
    TStructVar loaded;
    ASSERT_TRUE(TVarTextReader(text.reader).ReadList(loaded, "P", &types, nullptr, true)) << saved;
    EXPECT_TRUE(text.Errors().empty());
    ASSERT_EQ(loaded.FieldCount(), 3);
    auto* s = static_cast<TStructVar*>(loaded.GetField(0));
    auto* m = static_cast<TStructVar*>(static_cast<TArrayVar*>(loaded.GetField(1))->Element);
    auto* o = static_cast<TStructVar*>(static_cast<TStructVar*>(loaded.GetField(2))->GetField(1));
    for (TStructVar* read : {s, m, o})
      for (size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(read->GetField(int32_t(i))->DefaultText(),
                  type->GetField(int32_t(i))->DefaultText())
            << saved;
    EXPECT_EQ(loaded.GetField(1)->DefaultText(), list.GetField(1)->DefaultText());
  }
}

TEST_F(VarTextReader, ListFieldsTakeTheirTypesFromTheHolder) {
  TStructHolder types;
  types.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Point").get());
  TStringPairs renames;
  renames.AddRename("Old", "Point");
  TTextSource text(
      "begin\n"
      " struct type \"Old\" name \"p\" default \"{1, 2}\"\n"
      " matrix struct type \"Point\" name \"ps\"\n"
      "end\n");
  TStructVar s;
  ASSERT_TRUE(TVarTextReader(text.reader).ReadList(s, "P", &types, &renames, true));
  EXPECT_EQ(s.TypeText(), "{{DD}M{DD}}");
  EXPECT_EQ(s.GetField(0)->StructTypeName(), "Point");
  EXPECT_EQ(s.GetField(0)->DefaultText(), "{1, 2}");
}

TEST_F(VarTextReader, SaveLoadSaveGivesTheSameText) {
  auto s = ModelStruct();
  s->GetField(5)->SetRem("a \"quoted\" remark");
  s->GetField(5)->ShowRemMark = 1;
  s->GetField(2)->ParseDefaultText("?");
  s->AppendField(NewField("V", "any"));
  s->AppendField(NewField("MA", "texts"));
  TStructHolder types;
  s->CollectStructs(&types, true);
  ASSERT_EQ(types.Count(), 1);
  const std::string first =
      BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveFieldsText(io, 0, "vars")); });
  TTextSource text(first);
  text.reader.NextLine(true);
  TStructVar loaded;
  ASSERT_TRUE(TVarTextReader(text.reader).ReadList(loaded, "P", &types, nullptr, true));
  EXPECT_TRUE(text.Errors().empty());
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(loaded.SaveFieldsText(io, 0, "vars")); }),
            first);
}

}  // namespace
