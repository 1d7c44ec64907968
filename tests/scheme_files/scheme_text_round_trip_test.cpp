// A scheme text with every block kind and variable kind the model has reads
// back and writes out byte for byte.

#include <gtest/gtest.h>

#include "foundation/local_mem_io.h"
#include "scheme_files/struct_types_form.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "scheme_text_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"

namespace {

// Blocks of every kind with a text form, every variable kind, layers and
// configurations, ids and translation ids, remarks over several lines,
// auto-connections, model references and the editor settings.
const char kFixtureScheme[] =
    "system\r\n"
    " begin\r\n"
    "  comment \"Root\\n\"+\r\n"
    "   +\"remark\"\r\n"
    "  vars\r\n"
    "   begin\r\n"
    "    signal name \"Start\" in default 0\r\n"
    "    signal name \"Ready\" out default 0\r\n"
    "   end\r\n"
    "  layers\r\n"
    "   begin\r\n"
    "    transid 7\r\n"
    "    layer id 1 name \"Base\" transid 3\r\n"
    "    layer id 2 name \"Top\"\r\n"
    "    layer id 5\r\n"
    "    config name \"Main\" current layers =2 *1 -5 end transid 4\r\n"
    "    config name \"\" fixed layers =1 ~2 *5 end\r\n"
    "   end\r\n"
    "  editor\r\n"
    "   begin\r\n"
    "    window pos 480 150 size 640 600 scroll 5 6 title \"Main \\\"scheme\\\"\" buttons status\r\n"
    "    field size 2000 2000\r\n"
    "    grid size 10 10 show color 8421504\r\n"
    "    zoom 150\r\n"
    "    crosscolor 255\r\n"
    "    blocknames show spacing 2 font \"Tahoma\" size 8\r\n"
    "    varnames font \"Tahoma\" height 11\r\n"
    "    delay 250 simple\r\n"
    "   end\r\n"
    "  content\r\n"
    "   begin\r\n"
    "    dllblock name \"Model\" id 3 transid 0103\r\n"
    "     begin\r\n"
    "      pos 100 -20\r\n"
    "      layer id 2\r\n"
    "      name hidden pos 4 -6 translate\r\n"
    "      options sizeable fixpos showcross hidden\r\n"
    "      comment \"A remark\\n\"+\r\n"
    "       +\"with two lines\"\r\n"
    "      vars\r\n"
    "       begin\r\n"
    "        signal name \"Start\" in default 0\r\n"
    "        signal name \"Ready\" out default 0\r\n"
    "        double name \"d\" in menu default \"1.5\"\r\n"
    "        float name \"f\" out default \"2.5\"\r\n"
    "        int name \"i\" default -3\r\n"
    "        short name \"h\" default 7\r\n"
    "        char name \"c\" default 65\r\n"
    "        logical name \"l\" in default 1\r\n"
    "        signal name \"g\" default 0\r\n"
    "        matrix double name \"m\" default \"[2,2] 1 2 3 4\"\r\n"
    "        string name \"s\" default \"text\"\r\n"
    "        runtime name \"r\" default \"\"\r\n"
    "        struct type \"Point\" name \"p\" default \"{0, 0}\"\r\n"
    "       end\r\n"
    "      auto\r\n"
    "       begin\r\n"
    "        var \"d\" ctrl \"g\"\r\n"
    "       end\r\n"
    "      xvar \"d\"\r\n"
    "      yvar \"i\"\r\n"
    "      dll file \"lib.so\" func \"step\" file64 \"lib64.so\" func64 \"step64\" cycle draw "
    "lockw mouse setup \"Setup text\"\r\n"
    "      rect 40 30\r\n"
    "     end\r\n"
    "    input name \"In\" id 4\r\n"
    "     begin\r\n"
    "      pos 10 20\r\n"
    "      layer id 1\r\n"
    "      vars\r\n"
    "       begin\r\n"
    "        double name \"x\" out default \"0\"\r\n"
    "       end\r\n"
    "     end\r\n"
    "    output name \"Out\" id 5\r\n"
    "     begin\r\n"
    "      pos 30 20\r\n"
    "      layer id 1\r\n"
    "      name up\r\n"
    "     end\r\n"
    "    port name \"Port\" id 6\r\n"
    "     begin\r\n"
    "      pos 50 20\r\n"
    "      layer id 5\r\n"
    "     end\r\n"
    "    system name \"Sub\" id 2\r\n"
    "     begin\r\n"
    "      pos 200 200\r\n"
    "      layer id 1\r\n"
    "      vars\r\n"
    "       begin\r\n"
    "        signal name \"Start\" in default 0\r\n"
    "        signal name \"Ready\" out default 0\r\n"
    "       end\r\n"
    "      layers\r\n"
    "       begin\r\n"
    "        layer id 1 name \"Layer 1\"\r\n"
    "        config name \"Main\" current layers =1 end\r\n"
    "       end\r\n"
    "      editor\r\n"
    "       begin\r\n"
    "        window maximized pos 0 0 size 300 200 printbar 5 6 calcbar 7 8 noeditchildren\r\n"
    "        field size 500 400 color 16777215\r\n"
    "        grid size 5 5 snap color 0\r\n"
    "        crosscolor 0\r\n"
    "        blocknames spacing 3 font \"Tahoma\" size 8\r\n"
    "        varnames show font \"Tahoma\" height 11\r\n"
    "       end\r\n"
    "      content\r\n"
    "       begin\r\n"
    "        dllblock name \"Inner\" id 7\r\n"
    "         begin\r\n"
    "          pos 1 2\r\n"
    "          layer id 1\r\n"
    "          vars\r\n"
    "           begin\r\n"
    "            signal name \"Start\" in default 0\r\n"
    "            signal name \"Ready\" out default 0\r\n"
    "           end\r\n"
    "          dll file \"a.so\" func \"f\" pass hint key\r\n"
    "         end\r\n"
    "       end\r\n"
    "     end\r\n"
    "   end\r\n"
    " end\r\n";

// The fixture has to stand in exactly the form the writer gives: its section order, indentation,
// CRLF line ends and the way it breaks a remark after a newline. A change to the writer's format
// therefore needs the same change in the fixture, even when the reader accepts both forms.
TEST(SchemeTextRoundTrip, FixtureReadsAndWritesByteForByte) {
  RegisterBuiltInVarKinds();
  // The two helpers and the type holder are declared ahead of the trees, so they are destroyed
  // after them, in reverse order of declaration.
  TFakeSchemeProgramServices program;
  TTestBlockCreation creation;
  TStructHolder types;
  {
    // The fixture's variable "p" is of type "Point" with the default "{0, 0}", one value for each
    // of the two fields given here, so the type has to be in the holder before the scheme is read.
    // This text is only read and never compared, so its bare \n line ends do not matter.
    TSchemeTextSource typeText(
        "types\n begin\n  struct type \"Point\"\n   begin\n    double name \"x\" default \"0\"\n"
        "    double name \"y\" default \"0\"\n   end\n end\n");
    ASSERT_TRUE(ReadStructTypesText(types, typeText.reader));
  }
  TSchemeTextSource source(kFixtureScheme);
  TLoadParameters params;
  // The fixture's ids run 3, 4, 5, 6, 2, 7 in file order, so blocks numbered afresh in reading
  // order would not save to the same text.
  params.KeepIds = true;
  params.Structs = &types;
  auto root = LoadRootText(source, &params);
  // Comparing with an empty list, not just a count, prints the reader's messages when there are
  // some, ahead of the long text difference they would lead to.
  EXPECT_EQ(source.Errors(), std::vector<std::string>());
  const std::string saved = SaveRootText(*root);
  EXPECT_EQ(saved, kFixtureScheme);

  // And once more from what was written.
  TSchemeTextSource again(saved);
  auto second = LoadRootText(again, &params);
  // Compared with the first save and not with the fixture: if the check above fails, this one
  // still tells whether the writer's own output is stable.
  EXPECT_EQ(SaveRootText(*second), saved);

  // The same scheme through the binary form: the bytes come back the same
  // when read and written again, and its text is still the fixture.
  auto binaryOf = [](TMacroBlock& root) {
    TLocalMemIO out;
    out.Create(0, 0);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a lambda that returns a
    // value.
    EXPECT_TRUE(SaveBinBody(root, &out, 0));
    // The length is passed explicitly since binary data may hold zero bytes, which would end a
    // plain C string early. The empty literal stands in for a null buffer, from which a string
    // must not be built.
    return std::string(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
  };
  std::string bytes = binaryOf(*root);
  // The binary body is read into a block the caller provides, whereas LoadRootText hands back the
  // tree it made.
  TMacroBlock fromBinary(nullptr, std::string(), true);
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  // Fatal, since comparing a partly read tree would only add noise. The parameters are those of
  // the text reads, so ids and struct types are treated alike.
  ASSERT_TRUE(LoadBinBody(fromBinary, &in, params));
  EXPECT_EQ(binaryOf(fromBinary), bytes);
  // Equal bytes alone would miss a loss on the writing side: if the binary writer left out the
  // zoom of 150, both byte strings would lack it and still match, but this text would no longer
  // have its "zoom 150" line.
  EXPECT_EQ(SaveRootText(fromBinary), kFixtureScheme);
}

}  // namespace
