/*
 * Exercises a connection's set of typed, named parameters: registering names, saving and reading
 * the set as text and as binary, converting values, and editing the set by id. Names map to ids in
 * a registry that outlives any one set, so the tests compare ids with a fresh registration and not
 * with fixed numbers. Most round trips save a set into a memory sink, read the bytes into a second
 * set and compare the two. The last test replaces the message box presenter and makes the stream
 * throw, to follow a save that fails halfway.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/connections/conn_test_support.h"
#include "connections/conn_external_params.h"
#include "connections/conn_param_names.h"
#include "foundation/base_io.h"
#include "interface_texts/message_boxes.h"
#include "scheme_files/connection_params_form.h"
#include "variables/huge_double.h"

namespace {

std::string ParamsText(const TConnectionExternalParams& set) {
  TTestSink sink;
  EXPECT_TRUE(set.SaveText(&sink.io, 0));
  return sink.Bytes();
}

std::string ParamsBin(const TConnectionExternalParams& set) {
  TTestSink sink;
  EXPECT_TRUE(set.SaveBin(&sink.io));
  return sink.Bytes();
}

// Returns the reader's result without expecting success, because truncated text is passed through
// here as well.
bool ReadParamsText(TConnectionExternalParams& set, const std::string& text) {
  TTestTextReader t(text);
  return ReadConnectionParamsText(set, t.reader, "param");
}

}  // namespace

TEST(ConnExternalParams, NamesGetTheNextFreeIdOnceAndKeepIt) {
  const int32_t first = RegisterConnParamName("extparam-test-alpha");
  const int32_t second = RegisterConnParamName("extparam-test-beta");
  EXPECT_GE(first, 1);
  // Holds only while no other code registers a name between the two calls, or registered the
  // second name earlier in the process.
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(RegisterConnParamName("extparam-test-alpha"), first);
  EXPECT_EQ(ConnParamNameById(second), "extparam-test-beta");
  // An id that was not handed out gives an empty name, as does 0, since ids start at 1.
  EXPECT_EQ(ConnParamNameById(second + 1000), "");
  EXPECT_EQ(ConnParamNameById(0), "");

  // A name first met while reading is registered then.
  TConnectionExternalParams set;
  ASSERT_TRUE(ReadParamsText(set, "begin\n name \"extparam-test-new\" int 4\nend\n"));
  ASSERT_EQ(set.Items.size(), 1u);
  EXPECT_EQ(set.Items[0].Id, RegisterConnParamName("extparam-test-new"));
  EXPECT_GT(set.Items[0].Id, second);
}

TEST(ConnExternalParams, TemporaryParametersAreLeftOutOfTheTextOnly) {
  TConnectionExternalParams set;
  set.AddFromText("tmp1", 'I', nullptr, false, cepTemporary, "5");
  set.AddFromText("tmp2", 'A', nullptr, false, cepTemporary | cepNoTranslate, "x");
  // With both parameters left out, the text still has its begin and end lines, so it can be read
  // as an empty list.
  EXPECT_EQ(ParamsText(set), "begin\r\nend\r\n");

  std::string bytes = ParamsBin(set);
  TTestSource source(bytes);
  TConnectionExternalParams back;
  ASSERT_TRUE(ReadConnectionParamsBin(back, &source.io));
  ASSERT_EQ(back.Items.size(), 2u);
  EXPECT_EQ(back.Items[0].Name, "tmp1");
  EXPECT_EQ(back.Items[0].IntValue, 5);
  // The binary form keeps the temporary flag itself, so a set read back would again leave these
  // parameters out of its text.
  EXPECT_EQ(back.Items[1].Flags, cepTemporary | cepNoTranslate);
  EXPECT_EQ(back.Items[1].Id, RegisterConnParamName("tmp2"));
}

TEST(ConnExternalParams, TextRoundTripKeepsLineBreaksQuotesAndFlags) {
  TConnectionExternalParams set;
  set.AddFromText("note", 'A', nullptr, false, cepHint | cepNoTranslate, "one\ntwo \"three\"");
  set.AddFromText("k", 'D', nullptr, false, 0, "2.5");
  // The no-translation flag of a number is neither written nor read.
  set.AddFromText("n", 'I', nullptr, false, cepNoTranslate | cepHint, "7");
  const std::string text = ParamsText(set);
  EXPECT_EQ(text.find("int 7 hint notranslate"), std::string::npos) << text;
  EXPECT_NE(text.find("int 7 hint"), std::string::npos) << text;

  TConnectionExternalParams back;
  ASSERT_TRUE(ReadParamsText(back, text));
  ASSERT_EQ(back.Items.size(), 3u);
  EXPECT_EQ(back.Items[0].Text, "one\ntwo \"three\"");
  EXPECT_EQ(back.Items[0].Flags, cepHint | cepNoTranslate);
  EXPECT_EQ(back.Items[1].DoubleValue, 2.5);
  EXPECT_EQ(back.Items[2].Flags, cepHint);
  // Saving what was read must give the same bytes, which also covers the escaping of the line
  // break and the quotes.
  EXPECT_EQ(ParamsText(back), text);

  TConnectionExternalParams typed;
  // The word is accepted after an int without failing the read, but sets no flag.
  ASSERT_TRUE(ReadParamsText(typed, "begin\n name \"n\" int 3 notranslate\nend\n"));
  EXPECT_EQ(typed.Items.at(0).Flags, 0u);
}

TEST(ConnExternalParams, HugeDoubleIsWrittenAsQuestionMarkAndReadBack) {
  // A value beyond the double range reads as the huge double, which is
  // written as "?"; that text must read as the same value, not as 0.
  for (const char* value : {"1e999", "?"}) {
    SCOPED_TRACE(value);
    TConnectionExternalParams set;
    ASSERT_TRUE(ReadParamsText(
        set, std::string("begin\n name \"g\" double \"") + value + "\"\nend\n"));
    ASSERT_EQ(set.Items.size(), 1u);
    EXPECT_TRUE(IsHugeDouble(set.Items[0].DoubleValue));
    const std::string text = ParamsText(set);
    EXPECT_NE(text.find("double \"?\""), std::string::npos) << text;

    TConnectionExternalParams back;
    ASSERT_TRUE(ReadParamsText(back, text));
    ASSERT_EQ(back.Items.size(), 1u);
    EXPECT_TRUE(IsHugeDouble(back.Items[0].DoubleValue));
    EXPECT_EQ(ParamsText(back), text);
  }
}

TEST(ConnExternalParams, TypeKeywordsAreExactAndFlagWordsAreNot) {
  TConnectionExternalParams set;
  // The line with "INT" is dropped as a whole and reading goes on, so "b" becomes the first item.
  // "HINT" and "NoTranslate" match in any case, and the unknown word "other" is passed over.
  ASSERT_TRUE(ReadParamsText(set,
                             "begin\n"
                             " name \"a\" INT 3\n"
                             " name \"b\" int 4 HINT\n"
                             " name \"c\" string \"s\" NoTranslate other\n"
                             "end\n"));
  ASSERT_EQ(set.Items.size(), 2u);
  EXPECT_EQ(set.Items[0].Name, "b");
  EXPECT_EQ(set.Items[0].Flags, cepHint);
  EXPECT_EQ(set.Items[1].Flags, cepNoTranslate);
  // A text without "end" fails, keeping what it read.
  TConnectionExternalParams cut;
  EXPECT_FALSE(ReadParamsText(cut, "begin\n name \"a\" int 1\n"));
  EXPECT_EQ(cut.Items.size(), 1u);
}

TEST(ConnExternalParams, ServiceViewConvertsByType) {
  struct Case {
    char type;
    const char* value;
    int32_t wantInt;
    double wantDouble;
    const char* wantText;
  };
  // Doubles are cut towards zero, so 2.9 gives 2 and -2.9 gives -2, and 1e12 is held at INT32_MAX.
  // Text gives its leading number, after blanks, and 0 when there is none. Only type 'A' hands out
  // text.
  const Case cases[] = {
      {'D', "2.9", 2, 2.9, ""},
      {'D', "-2.9", -2, -2.9, ""},
      {'D', "1e12", INT32_MAX, 1e12, ""},
      {'A', "12abc", 12, 12.0, "12abc"},
      {'A', "  -7x", -7, -7.0, "  -7x"},
      {'A', "abc", 0, 0.0, "abc"},
      {'I', "-15", -15, -15.0, ""},
      {'I', "x", 0, 0.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + " " + c.value);
    TConnectionExternalParams set;
    TConnectionExternalParam* p = nullptr;
    set.AddFromText("svc", c.type, &p, false, cepHint, c.value);
    std::string name, text;
    // Start values of 1 make an expected 0 prove that the output was written.
    int32_t id = 0, asInt = 1;
    uint32_t flags = 0;
    double asDouble = 1.0;
    EXPECT_EQ(p->GetForService(&name, &id, &flags, &asInt, &asDouble, &text), c.type);
    EXPECT_EQ(name, "svc");
    EXPECT_EQ(id, RegisterConnParamName("svc"));
    EXPECT_EQ(flags, cepHint);
    EXPECT_EQ(asInt, c.wantInt);
    EXPECT_DOUBLE_EQ(asDouble, c.wantDouble);
    EXPECT_EQ(text, c.wantText);
  }
}

TEST(ConnExternalParams, SetOperationsById) {
  TConnectionExternalParams set;
  const int32_t gain = RegisterConnParamName("gain");
  // An id not yet in the set gets a new parameter of type 'I', named from the registry.
  TConnectionExternalParam& p = set.FindOrAdd(gain);
  EXPECT_EQ(p.Type, 'I');
  EXPECT_EQ(p.Name, "gain");
  p.SetString("text");
  // Changing the type drops the old value: the text "text" is gone once the double is set.
  set.FindOrAdd(gain).SetDouble(1.5);  // the same parameter again
  ASSERT_EQ(set.Items.size(), 1u);
  EXPECT_EQ(set.Items[0].Type, 'D');
  EXPECT_TRUE(set.Items[0].Text.empty());

  // Reuse takes the parameter of the name; without reuse a second one is
  // appended under the same id.
  EXPECT_EQ(set.AddFromText("gain", 'I', nullptr, true, 0, "3"), 0);
  EXPECT_EQ(set.AddFromText("gain", 'I', nullptr, false, 0, "4"), 1);
  int32_t index = 5;
  // Two parameters now share this id, and the search returns the first.
  EXPECT_EQ(set.FindById(gain, &index), &set.Items[0]);
  EXPECT_EQ(index, 0);
  // A failed search also overwrites the index, with -1, so the earlier 0 cannot be mistaken for a
  // hit.
  EXPECT_EQ(set.FindById(-77, &index), nullptr);
  EXPECT_EQ(index, -1);

  EXPECT_FALSE(set.HasTranslatableText());
  set.AddFromText("t", 'A', nullptr, false, cepNoTranslate, "x");
  set.AddFromText("u", 'A', nullptr, false, cepTemporary, "y");
  // Neither text counts: "x" is marked not to be translated and "y" is temporary. Only the plain
  // "z" below turns the answer to true.
  EXPECT_FALSE(set.HasTranslatableText());
  set.AddFromText("v", 'A', nullptr, false, 0, "z");
  EXPECT_TRUE(set.HasTranslatableText());

  set.DeleteAt(99);
  set.DeleteAt(-1);
  // Indexes outside the list are ignored, so the two "gain" parameters and t, u and v remain.
  EXPECT_EQ(set.Items.size(), 5u);
  set.DeleteAt(0);
  // The second "gain", holding 4, has moved to the front.
  EXPECT_EQ(set.Items[0].IntValue, 4);
}

namespace {

// A stream that gives up with an exception on the first write holding
// `poison`; everything written before is kept.
class TThrowingSink : public TBaseIO {
 public:
  explicit TThrowingSink(std::string poison) : poison_(std::move(poison)) {}
  bool Write(const void* buffer, int32_t count) override {
    const std::string piece(static_cast<const char*>(buffer), static_cast<size_t>(count));
    // Thrown before the piece is appended, so nothing of the failing write is kept. The search
    // looks at one write at a time: a poison split over two writes would pass unnoticed.
    if (piece.find(poison_) != std::string::npos) throw std::runtime_error("no room");
    Bytes += piece;
    return true;
  }
  bool Read(void*, int32_t) override { return false; }
  int32_t GetPosition() override { return static_cast<int32_t>(Bytes.size()); }
  int32_t GetSize() override { return -1; }
  void Seek(int32_t) override {}
  void Close() override {}
  std::string Bytes;

 private:
  std::string poison_;
};

std::vector<QString>& ShownParamBoxes() {
  // The presenter is a plain function pointer and can capture nothing, so the recorded texts need
  // static storage. They outlive a test and have to be cleared before use.
  static std::vector<QString> boxes;
  return boxes;
}

int RecordParamBox(const QString& text, const QString&, int) {
  ShownParamBoxes().push_back(text);
  return 1;
}

}  // namespace

TEST(ConnExternalParams, AParameterThatCannotBeWrittenIsReportedMarkedAndTheListStillEnds) {
  TConnectionExternalParams set;
  set.AddFromText("first", 'I', nullptr, false, 0, "1");
  set.AddFromText("second", 'A', nullptr, false, 0, "bad");
  set.AddFromText("third", 'I', nullptr, false, 0, "3");
  TThrowingSink sink("second");
  ShownParamBoxes().clear();
  const TMessageBoxPresenter previous = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&RecordParamBox);
  const bool ok = set.SaveText(&sink, 0, 42);
  // Put back before the first check, because a failing ASSERT returns at once and would leave the
  // recorder installed for later tests.
  SetMessageBoxPresenter(previous);
  // The exception does not leave SaveText, and the save still counts as done.
  EXPECT_TRUE(ok);
  ASSERT_EQ(ShownParamBoxes().size(), 1u);
  EXPECT_EQ(ShownParamBoxes()[0], QStringLiteral("Connection save exception: 42 [-10]"));
  EXPECT_NE(sink.Bytes.find("first"), std::string::npos) << sink.Bytes;
  // The sink would throw again on the same word, so the marker and the closing line get through
  // only because neither write contains "second".
  EXPECT_NE(sink.Bytes.find("; $$$$ WRITE ERROR"), std::string::npos) << sink.Bytes;
  // No parameter after the failed one, and the list is closed.
  EXPECT_EQ(sink.Bytes.find("third"), std::string::npos) << sink.Bytes;
  EXPECT_EQ(sink.Bytes.substr(sink.Bytes.size() - 5), "end\r\n");
}
