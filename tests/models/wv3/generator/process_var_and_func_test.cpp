// The template service function: records served by size, the requests
// that read, generate, merge and compare model descriptions, and the
// question about outdated models after a scheme was loaded.

#include "generator/process_var_and_func.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "foundation/utf_codec.h"
#include "generator_test_support.h"
#include "service_table.h"

namespace {

using wv3test::GeneratorTest;
using wv3test::Lines;

// A request record with its input texts (null for a null entry).
class TRequest {
 public:
  TRequest(int32_t command, std::vector<const char*> texts, int32_t size = 96) {
    Record.servSize = size;
    Record.Command = command;
    // Each text sits in its own heap object, so its characters stay in place when the vector
    // grows, even for short strings stored inside the string object.
    for (const char* text : texts) Texts.push_back(text ? std::make_unique<std::u16string>(
                                                              QString::fromUtf8(text).toStdU16String())
                                                        : nullptr);
    for (auto& text : Texts) Pointers.push_back(text ? text->data() : nullptr);
    Record.NInStrings = static_cast<int32_t>(Pointers.size());
    // The record points into Pointers, which therefore must not change after this. A request
    // without texts carries a null array.
    Record.InStringsW = Pointers.empty() ? nullptr : Pointers.data();
  }
  // The answers belong to whoever made the request. The strings are freed before the array, since
  // the array holds the only pointers to them.
  ~TRequest() {
    for (int32_t i = 0; i < Record.NOutStrings; ++i) wv3::Svc.zpxFree(Record.OutStringsA[i]);
    wv3::Svc.zpxFree(Record.OutStringsA);
  }
  // A null answer is shown as "<null>", so that it cannot be taken for an empty text.
  std::vector<std::string> Answers() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < Record.NOutStrings; ++i)
      out.push_back(Record.OutStringsA[i] ? Record.OutStringsA[i] : "<null>");
    return out;
  }
  // Value-initialized: Result and NOutStrings start at 0, which is what the tests expect to find
  // after a request that was not served.
  ZPX_TOOLEXTCALLDATA Record{};

 private:
  std::vector<std::unique_ptr<std::u16string>> Texts;
  std::vector<ZPX_WCHAR*> Pointers;
};

class TemplateService : public GeneratorTest {
 protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    // The function keeps its state in ModuleData between calls, so the same Module goes through
    // every call until the cleanup in TearDown. The base SetUp comes first because it attaches the
    // fake host.
    ASSERT_EQ(wv3::ProcessVarAndFuncCall(ZPX_TOOLM_INIT, &Module, nullptr), 1);
    ASSERT_NE(Module.ModuleData, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(wv3::ProcessVarAndFuncCall(ZPX_TOOLM_CLEANUP, &Module, nullptr), 1);
    EXPECT_EQ(Module.ModuleData, nullptr);
  }
  void Serve(TRequest& request) {
    // This 12 is the message that carries a request; the kind of request is Record.Command, where
    // 12 means something else (comparing two texts). The call returns 1 even for requests it
    // ignores, so success has to be read from Record.Result.
    EXPECT_EQ(wv3::ProcessVarAndFuncCall(12, &Module, &request.Record), 1);
  }
  // The model text of a set: the template's code and the set's hidden part.
  std::string ModelText(wv3::TWv3UserVarsAndFuncs& set) {
    // Replaces whatever template the set had, which is why the set is not const here.
    set.TemplateText = Lines({"code", "$HIDDEN"});
    QStringList out;
    wv3::TModelGenerator generator(set);
    EXPECT_TRUE(generator.GenerateModelText(&out));
    return UStrToUtf8(out.join(u'\n'));
  }
  // The same text written by hand, for content the generator refuses.
  std::string ModelTextUnchecked(const wv3::TWv3UserVarsAndFuncs& set) {
    // Only the function section is written, so variables in the set would be lost.
    QStringList lines{QStringLiteral("code"), QStringLiteral("$HIDDEN"), QStringLiteral("{F")};
    set.UserFunctions.WriteText(lines);
    lines << QStringLiteral("}");
    return UStrToUtf8(lines.join(u'\n'));
  }
  // The description text of one function named by its body.
  std::string Description(const char* body, const char* var = "a") {
    wv3::TWv3UserVarsAndFuncs set;
    set.SimpleVars.AddNewVar()->Name = var;
    wv3::TWv3UserFunction* f = set.UserFunctions.AddNew();
    f->Body = body;
    // The title repeats the body, so a set compared with this description must have the same title
    // too.
    f->Title = body;
    QStringList lines;
    set.SaveFunctionToText(0, &lines, false);
    return UStrToUtf8(lines.join(u'\n'));
  }
  std::string Write(const char* name, const std::string& text) {
    // The full path is returned, ready to be passed as a text of a request that works on files.
    const QString path = Dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.c_str());
    return UStrToUtf8(path);
  }
  ZPX_TOOLMODULEDATA Module{};
  QTemporaryDir Dir;
  const char* Template = "code\n$HIDDEN\n{W\nFF1\n}";
};

TEST_F(TemplateService, RecordsShorterThanTheResultAreIgnored) {
  // The limit is 84: sizes 96 and 84 are answered with 1, while 83 and 0 leave Result at its
  // initial 0. Request 10 needs no texts, so the size alone decides.
  for (int32_t size : {96, 84, 83, 0}) {
    TRequest request(10, {}, size);
    Serve(request);
    EXPECT_EQ(request.Record.Result, size >= 84 ? 1 : 0) << size;
  }
  EXPECT_EQ(wv3::ProcessVarAndFuncCall(12, &Module, nullptr), 1);
  // Requests beyond the last and requests short of texts do nothing.
  for (TRequest* request : {new TRequest(13, {"a", "b"}), new TRequest(1, {"a"}),
                            new TRequest(2, {"a", "b", nullptr}), new TRequest(4, {nullptr, "b"})}) {
    Serve(*request);
    // The checks in this loop do not end the test when they fail, so the delete below is always
    // reached.
    EXPECT_EQ(request->Record.Result, 0) << request->Record.Command;
    EXPECT_EQ(request->Record.NOutStrings, 0);
    delete request;
  }
}

TEST_F(TemplateService, ReadingTheDescriptionOfAModel) {
  wv3::TWv3UserVarsAndFuncs none;
  const std::string empty = ModelText(none);
  TRequest four(4, {Template, empty.c_str()});
  Serve(four);
  EXPECT_EQ(four.Record.Result, 1);
  // The two leading texts are there even for an empty set; request 5 has no such head and answers
  // with nothing at all.
  EXPECT_EQ(four.Answers(), (std::vector<std::string>{"", ""}));
  TRequest five(5, {Template, empty.c_str()});
  Serve(five);
  EXPECT_EQ(five.Record.Result, 1);
  EXPECT_EQ(five.Record.NOutStrings, 0);

  wv3::TWv3UserVarsAndFuncs set;
  set.SimpleVars.AddNewVar()->Name = "a";
  set.SimpleVars.AddNewVar()->Name = "b";
  wv3::TWv3UserFunction* f = set.UserFunctions.AddNew();
  f->Title = "First";
  f->Body = "return a;";
  // Differs from the empty value of the second function, so the position of this field in the
  // answers can be seen.
  f->ConnVar = "y";
  set.UserFunctions.AddNew()->Title = "Second";
  const std::string model = ModelText(set);
  TRequest all(4, {Template, model.c_str()});
  Serve(all);
  // Bodies read back end with their line break.
  EXPECT_EQ(all.Answers(), (std::vector<std::string>{"a, b", "", "First", "y", "return a;\r\n",
                                                     "Second", "", ""}));
  TRequest one(1, {Template, model.c_str()});
  Serve(one);
  // Request 1 covers the first function only and puts its body in front of the variable names.
  EXPECT_EQ(one.Answers(), (std::vector<std::string>{"return a;\r\n", "a, b", "", "First"}));
  TRequest texts(5, {Template, model.c_str()});
  Serve(texts);
  // One description per function, so two here.
  ASSERT_EQ(texts.Record.NOutStrings, 2);
  EXPECT_NE(texts.Answers()[0].find("return a;"), std::string::npos);
}

TEST_F(TemplateService, GeneratingTheModelText) {
  wv3::TWv3UserVarsAndFuncs set;
  set.UserFunctions.AddNew()->Body = "return 2;";
  const std::string model = ModelText(set);
  // The texts are the template, the model to read the set from, and an option line. The template
  // here is text, not a path.
  TRequest request(2, {"//@Wv3CMD_FUNCTEXT 0\n$HIDDEN", model.c_str(), "EndStep=1"});
  Serve(request);
  EXPECT_EQ(request.Record.Result, 1);
  const std::vector<std::string> answers = request.Answers();
  ASSERT_EQ(answers.size(), 2u);
  // rfind with position 0 tests for a beginning: the command line gave way to the body, and the
  // set's hidden part follows directly.
  EXPECT_EQ(answers[0].rfind("return 2;\r\n$HIDDEN\r\n{F\r\n", 0), 0u) << answers[0];
  EXPECT_NE(answers[1].find("return 2;"), std::string::npos);
  // A name that is no identifier reaches no code: no model text.
  wv3::TWv3UserVarsAndFuncs hostile;
  hostile.UserFunctions.AddNew()->ResultVar = "y; system(\"x\")";
  // ModelText would fail its own check on this name, so the model is written by hand.
  const std::string hostileModel = ModelTextUnchecked(hostile);
  TRequest refused(2, {"//@Wv3_FUNCCLASS 0 C\n$HIDDEN", hostileModel.c_str(), ""});
  Serve(refused);
  // The request itself succeeds and still gives two answers; the refusal shows only as a null
  // first one. An unreadable template, in contrast, leaves Result at 0 without answers.
  EXPECT_EQ(refused.Record.Result, 1);
  ASSERT_EQ(refused.Record.NOutStrings, 2);
  EXPECT_EQ(refused.Answers()[0], "<null>");
  // A template without its hidden part is not read.
  TRequest bad(2, {"code", model.c_str(), ""});
  Serve(bad);
  EXPECT_EQ(bad.Record.Result, 0);
  EXPECT_EQ(bad.Record.NOutStrings, 0);
}

TEST_F(TemplateService, ReceivedFunctionsGoIntoTheirSlotsOfTheModelFile) {
  wv3::TWv3UserVarsAndFuncs set;
  for (const char* body : {"one;", "two;", "three;"}) set.UserFunctions.AddNew()->Body = body;
  const std::string templ = Write("t.mdl", Template);
  const std::string model = Write("m.mdl", ModelText(set));
  const std::string x = Description("x;"), z = Description("z;", "b");
  // From the third text on, each position is a function slot: x goes to slot 0, the empty text
  // leaves slot 1 with "two;", z goes to slot 2.
  TRequest request(6, {templ.c_str(), model.c_str(), x.c_str(), "", z.c_str()});
  Serve(request);
  EXPECT_EQ(request.Record.Result, 1);
  wv3::TWv3UserVarsAndFuncs back;
  // True means that the two arguments are paths. The model comes first here, whereas the request
  // takes the template first.
  ASSERT_TRUE(back.LoadFromFiles(true, QString::fromStdString(model), QString::fromStdString(templ),
                                 nullptr));
  ASSERT_EQ(back.UserFunctions.Count(), 3);
  EXPECT_EQ(back.FunctionBody(0), "x;\r\n");
  EXPECT_EQ(back.FunctionBody(1), "two;\r\n");
  EXPECT_EQ(back.FunctionBody(2), "z;\r\n");

  // A text that does not read stops the request: nothing is written.
  QFile file(QString::fromStdString(model));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  // The broken text comes before a good one, and the good one must not reach the file either.
  TRequest failing(6, {templ.c_str(), model.c_str(), "{broken\nline", x.c_str()});
  Serve(failing);
  EXPECT_EQ(failing.Record.Result, 0);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

TEST_F(TemplateService, OneReceivedFunctionRewritesTheModelOnlyWhenItChanges) {
  wv3::TWv3UserVarsAndFuncs set;
  set.SimpleVars.AddNewVar()->Name = "a";
  wv3::TWv3UserFunction* f = set.UserFunctions.AddNew();
  f->Body = "return a;";
  // Must equal the title Description gives, or the received function would count as changed.
  f->Title = "return a;";
  const std::string templ = Write("t.mdl", Template);
  // The extra line breaks are a tracer: a rewrite would drop them, so finding them afterwards
  // proves that the file was left alone.
  const std::string model = Write("m.mdl", ModelText(set) + "\n\n");
  const std::string x = Description("return a;");
  TRequest same(3, {templ.c_str(), model.c_str(), x.c_str()});
  Serve(same);
  EXPECT_EQ(same.Record.Result, 1);
  QFile file(QString::fromStdString(model));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().endsWith("\n\n"));  // untouched
  file.close();
  // A different function: written.
  const std::string y = Description("return a + 1;");
  TRequest changed(3, {templ.c_str(), model.c_str(), y.c_str()});
  Serve(changed);
  EXPECT_EQ(changed.Record.Result, 1);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("|return a + 1;"));
}

TEST_F(TemplateService, FunctionTextsCompared) {
  // The two descriptions differ in body and title alike.
  const std::string a = Description("a;"), b = Description("b;");
  TRequest equal(12, {a.c_str(), a.c_str()});
  Serve(equal);
  EXPECT_EQ(equal.Record.Result, 1);
  TRequest unequal(12, {a.c_str(), b.c_str()});
  Serve(unequal);
  EXPECT_EQ(unequal.Record.Result, 0);
}

TEST_F(TemplateService, OutdatedModelsAreAskedAboutOnceAfterTheLoad) {
  // No request 8 has come yet, so message 9 has nothing to ask about.
  EXPECT_EQ(wv3::ProcessVarAndFuncCall(9, &Module, nullptr), 1);
  EXPECT_TRUE(Host.Boxes.empty());
  // Two outdated models are reported, yet a single question must follow.
  for (int i = 0; i < 2; ++i) {
    TRequest seen(8, {});
    Serve(seen);
    EXPECT_EQ(seen.Record.Result, 0);
  }
  EXPECT_EQ(wv3::ProcessVarAndFuncCall(9, &Module, nullptr), 1);
  // The first of these messages asks and uses up the reports, so the second adds no box: two boxes
  // in all, the question and the update's reply.
  EXPECT_EQ(wv3::ProcessVarAndFuncCall(9, &Module, nullptr), 1);
  // The answer Yes updates the models of the loaded scheme; without one
  // the update says so.
  ASSERT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Host.Boxes[0].Text, "В схеме обнаружены устаревшие модели. Обновить их?");
  EXPECT_EQ(Host.Boxes[0].Flags, 0x44);
  EXPECT_EQ(Host.Boxes[1].Text, "Обновить модели можно только в загруженной с диска схеме");
}

}  // namespace
