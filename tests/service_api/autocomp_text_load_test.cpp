// Blocks read from scheme text take their models as blocks read from a
// binary file do: an "autocomp" block attaches its compiler module's model
// (its private data waiting for the compiled library), a "dll" block its
// library function.

#include <QDir>
#include <QFile>

#include "comp_module_test_support.h"
#include "foundation/text_file_stack.h"
#include "scheme/load_parameters.h"
#include "scheme_files/block_text.h"

namespace {

class AutocompTextLoadTest : public CompModuleTest {
 protected:
  // Reads `body` (the lines between "begin" and "end") into `block`; the
  // load errors.
  QStringList ReadBlock(TBlock* block, const std::string& body) {
    text_ = "model\n begin\n" + body + " end\n";
    reader_ = std::make_unique<TTextFileStack>();
    reader_->OpenBuffer(text_.data(), static_cast<int32_t>(text_.size()), QStringLiteral("t"),
                        false);
    reader_->NextLine(true);
    const char* cursor = reader_->LineChars();
    reader_->ReadValue(cursor);
    TLoadParameters params;
    ReadBlockText(*block, *reader_, cursor, params);
    return reader_->ErrorList() ? *reader_->ErrorList() : QStringList();
  }
  static std::string AutocompLine(const char* model) {
    return "  autocomp file64 \"" + TestCompLibrary().toStdString() +
           "\" func64 CompModule model \"" + model + "\" alt \"42\"\n";
  }

 private:
  std::string text_;
  std::unique_ptr<TTextFileStack> reader_;
};

TEST_F(AutocompTextLoadTest, AnAutocompBlockAttachesItsModelAndGetsItsDataOnceCompiled) {
  const QStringList errors =
      ReadBlock(A, AutocompLine("Gain") + "  dlldata text\n   kept\n  enddlldata\n");
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  TAutoCompModel* model = ModelOf(A);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Name.Utf8(), "Gain");
  EXPECT_EQ(A->AutoCompAltText, "42");
  EXPECT_EQ(CountCompMode(ZPX_COMPM_ATTACHBLOCK), 1);
  // Not built yet: the data waits with the block.
  EXPECT_EQ(A->ModelFunc, nullptr);
  ASSERT_TRUE(A->AutoComp->Flags & acpSavedData);
  EXPECT_EQ(A->AutoComp->Text, "kept");

  EXPECT_EQ(zpxcompCompileAll(0), 1);
  ASSERT_NE(A->ModelFunc, nullptr);
  EXPECT_EQ(reinterpret_cast<int32_t (*)(int32_t, void*, void*)>(A->ModelFunc.Get())(777, nullptr,
                                                                              nullptr),
            42);
  EXPECT_FALSE(A->AutoComp->Flags & acpSavedData);  // handed to the model
}

TEST_F(AutocompTextLoadTest, AMissingCompilerModuleIsALoadError) {
  const QStringList errors =
      ReadBlock(A, "  autocomp file64 \"/no/such/Comp.so\" func64 CompModule model \"M\"\n");
  // The block keeps naming the model (it is written back as read), but
  // nothing runs it.
  EXPECT_EQ(A->ModelFunc, nullptr);
  EXPECT_FALSE(errors.isEmpty());
}

TEST_F(AutocompTextLoadTest, ADllBlockAttachesItsLibraryFunction) {
  const std::string counter = std::string(ZPX_TEST_MODELS_DIR) + "/Counter.so";
  const QStringList attached =
      ReadBlock(B, "  dll file64 \"" + counter + "\" func64 Counter\n");
  EXPECT_NE(B->ModelFunc, nullptr);
  // Its variables are not what the model asks for: said in the load errors.
  EXPECT_EQ(attached.size(), 1) << attached.join('\n').toStdString();

  const QStringList missing =
      ReadBlock(C, "  dll file64 \"" + counter + "\" func64 NoSuchFunction\n");
  EXPECT_EQ(C->ModelFunc, nullptr);
  ASSERT_EQ(missing.size(), 1);
  EXPECT_TRUE(missing[0].contains("NoSuchFunction")) << missing[0].toStdString();
}

}  // namespace
