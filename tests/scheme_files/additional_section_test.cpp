#include <gtest/gtest.h>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme_file_test_support.h"
#include "scheme_files/additional_section.h"

namespace {

struct TSectionRead {
  bool Result = false;
  QStringList Errors;
  std::string NextLine;  // the line read after the section
};

TSectionRead ReadSection(TFakeWorkspaceHost& host, std::string text) {
  TSectionRead r;
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), int32_t(text.size()), QStringLiteral("t"), false);
  reader.NextLine(true);
  r.Result = LoadAdditionalSection(host, reader);
  if (reader.ErrorList()) r.Errors = *reader.ErrorList();
  if (reader.NextLine(true)) r.NextLine = reader.Line();
  return r;
}

std::string SectionText(TFakeWorkspaceHost& host, int32_t level) {
  TLocalMemIO out;
  out.CreateAdaptive(256, 0, 0);
  EXPECT_TRUE(SaveAdditionalSection(host, &out, level));
  return std::string(out.Buffer(), size_t(out.GetPosition()));
}

TEST(AdditionalSection, LayerWindowFollowsTheLineAndItsOpenWord) {
  struct Case {
    const char* line;
    bool visible;
  } cases[] = {{"window layer pos 5 6 size 70 80 open", true},
               {"window layer pos 5 6 size 70 80", false}};
  for (const Case& c : cases) {
    TFakeWorkspaceHost host;
    host.Layer.Visible = !c.visible;
    const TSectionRead r =
        ReadSection(host, std::string("additional\nbegin\n") + c.line + "\nend\n");
    EXPECT_TRUE(r.Result);
    EXPECT_EQ(host.LayerApplied, 1);
    EXPECT_EQ(host.Layer.Visible, c.visible) << c.line;
    EXPECT_EQ(host.Layer.Left, 5);
    EXPECT_EQ(host.Layer.Height, 80);
  }
}

TEST(AdditionalSection, WindowLinesReorderTheRegisteredWindows) {
  TFakeWorkspaceHost host;
  for (const char* key : {"A", "B", "C", "D"})
    host.Windows.push_back(TRegisteredWindow{1, key, true, {}, {}});
  // "X" is unknown: position 1 keeps its window, and the count goes on.
  ReadSection(host,
              "additional\nbegin\nwindow system \"C\"\nwindow id \"X\"\nwindow system \"A\"\n"
              "end\n");
  std::string order;
  for (const TRegisteredWindow& w : host.Windows) order += w.Key;
  EXPECT_EQ(order, "CBAD");
}

// The program's list of windows is made afresh whenever it is asked for,
// and takes a new order only when told to number its windows; a library
// window of the section opens while the section is read. The file's order
// still holds: a scheme window open first and a library window named first
// end up as the file lists them.
class TFreshListWorkspace : public TFakeWorkspaceHost {
 public:
  std::vector<TRegisteredWindow>& RegisteredWindows() override {
    Windows = Open;
    return Windows;
  }
  bool CreateLibraryWindow(const std::string& key, const std::string& settings) override {
    Open.push_back(TRegisteredWindow{2, key, true, settings, {}});
    return true;
  }
  void NumberRegisteredWindows() override { Open = Windows; }
  std::vector<TRegisteredWindow> Open;
};

TEST(AdditionalSection, WindowOrderHoldsWhenTheListIsMadeAfresh) {
  TFreshListWorkspace host;
  host.Open.push_back(TRegisteredWindow{1, "", true, {}, {}});
  ReadSection(host, "additional\nbegin\nwindow lib \"$LIB$\\\\Math\"\nwindow system \"\"\nend\n");
  ASSERT_EQ(host.Open.size(), 2u);
  EXPECT_EQ(host.Open[0].Key, "$LIB$\\Math");
  EXPECT_EQ(host.Open[1].Key, "");
}

// A library window the program has open on a folder the section names is
// taken as it stands; only the lines beyond the windows open make new ones.
TEST(AdditionalSection, AnOpenLibraryWindowIsTakenNotOpenedAgain) {
  TFreshListWorkspace host;
  host.Open.push_back(TRegisteredWindow{2, "$LIB$\\Math", true, "as left", {}});
  host.Open.push_back(TRegisteredWindow{1, "", true, {}, {}});
  ReadSection(host,
              "additional\nbegin\nwindow system \"\"\nwindow lib \"$LIB$\\\\Math\" pos 1 2\n"
              "window lib \"$LIB$\\\\Math\" pos 3 4\nwindow lib \"$LIB$\\\\Src\" pos 5 6\nend\n");
  ASSERT_EQ(host.Open.size(), 4u);
  EXPECT_EQ(host.Open[0].Key, "");
  EXPECT_EQ(host.Open[1].Key, "$LIB$\\Math");
  EXPECT_EQ(host.Open[1].Settings, "as left");
  EXPECT_EQ(host.Open[2].Key, "$LIB$\\Math");
  EXPECT_EQ(host.Open[2].Settings, "pos 3 4");
  EXPECT_EQ(host.Open[3].Key, "$LIB$\\Src");
}

TEST(AdditionalSection, ConfigurationsAreSortedAndReplaced) {
  TFakeWorkspaceHost host;
  host.Configs.FindOrAdd("old");
  const TSectionRead r = ReadSection(
      host,
      "additional\nbegin\n"
      "windowconfig \"beta\" transid 4\n begin\n"
      "  system name \"Root/S\" scroll 3 4 zoom 1.5 pos 1 2 size 30 40 open maximized\n"
      "  block name \"Root/M\" id 9 data \"d\" pos 0 0 size 1 1\n"
      "  layer pos 7 8 size 9 10\n end\n"
      "windowconfig \"alpha\"\n begin\n end\n"
      "windowconfigtranslid 12\n"
      "end\n");
  ASSERT_TRUE(r.Result);
  EXPECT_TRUE(r.Errors.isEmpty()) << r.Errors.join("\n").toStdString();
  ASSERT_EQ(host.Configs.Items.size(), 2u);
  EXPECT_EQ(host.Configs.Items[0].Name, "alpha");
  const TWindowConfig& beta = host.Configs.Items[1];
  EXPECT_EQ(beta.TransId, 4u);
  ASSERT_EQ(beta.Entries.size(), 3u);
  EXPECT_EQ(beta.Entries[0].Kind, 1);
  EXPECT_EQ(beta.Entries[0].Zoom, 1.5);
  EXPECT_TRUE(beta.Entries[0].Maximized);
  EXPECT_EQ(beta.Entries[1].Id, 9);
  EXPECT_EQ(beta.Entries[1].Data, "d");
  EXPECT_EQ(beta.Entries[2].Kind, 2);
  EXPECT_EQ(host.Configs.TranslIdCounter, 12u);
}

TEST(AdditionalSection, TranslationIdsAreUnsignedAndReadBackAsWritten) {
  struct Case {
    const char* text;
    uint32_t id;
  } cases[] = {{"12", 12u},
               {"4294967293", 4294967293u},   // above the signed range, as written
               {"-3", 4294967293u},           // a signed value keeps its 32 bits
               {"99999999999", 4294967295u},  // saturates
               {"+7", 7u}};
  for (const Case& c : cases) {
    TFakeWorkspaceHost host;
    const std::string id = c.text;
    const TSectionRead r = ReadSection(host, "additional\nbegin\nwindowconfig \"a\" transid " +
                                                 id + "\n begin\n end\nwindowconfigtranslid " +
                                                 id + "\nend\n");
    ASSERT_TRUE(r.Result) << c.text;
    EXPECT_TRUE(r.Errors.isEmpty()) << c.text << ": " << r.Errors.join("\n").toStdString();
    ASSERT_EQ(host.Configs.Items.size(), 1u) << c.text;
    EXPECT_EQ(host.Configs.Items[0].TransId, c.id) << c.text;
    EXPECT_EQ(host.Configs.TranslIdCounter, c.id) << c.text;

    // Written and read again, both stay.
    const std::string written = SectionText(host, 0);
    const size_t head = written.find('\n');
    ASSERT_NE(head, std::string::npos);
    TFakeWorkspaceHost again;
    ASSERT_TRUE(ReadSection(again, "additional\n" + written.substr(head + 1)).Result);
    ASSERT_EQ(again.Configs.Items.size(), 1u) << c.text;
    EXPECT_EQ(again.Configs.Items[0].TransId, c.id) << c.text;
    EXPECT_EQ(again.Configs.TranslIdCounter, c.id) << c.text;
    EXPECT_EQ(SectionText(again, 0), written) << c.text;
  }
}

TEST(AdditionalSection, ErrorsArePrefixedAndReadingGoesOn) {
  TFakeWorkspaceHost host;
  const TSectionRead r = ReadSection(
      host,
      "additional\nbegin\nwindow layer pos 1 x\nwindow bogus\nwhat\n"
      "windowconfig \"c\" bad\n begin\n  system wrong 1\n  nothing\n end\n"
      // A configuration without a name is passed over whole.
      "windowconfig \"\"\n begin\n  layer pos 1 1 size 1 1\n end\n"
      "end\nsystem\n");
  EXPECT_TRUE(r.Result);
  ASSERT_EQ(r.Errors.size(), 6) << r.Errors.join("\n").toStdString();
  for (const QString& e : r.Errors) EXPECT_TRUE(e.startsWith("Section additional")) << e.toStdString();
  ASSERT_EQ(host.Configs.Items.size(), 1u);
  EXPECT_EQ(host.Configs.Items[0].Entries.size(), 1u);  // the faulty line's entry stays
  EXPECT_EQ(r.NextLine, "system");
}

// A window's zoom goes through the section and back whatever its exponent;
// one no window can show is refused on its line and the entry keeps 1.
TEST(AdditionalSection, WindowZoomsReadBackOrAreRefused) {
  const struct {
    double zoom;
    bool accepted;
  } cases[] = {{2.5, true}, {250, true}, {1e-4, true}, {2e5, true},
               {6.9e42, false}, {1e-300, false}};
  for (const auto& c : cases) {
    TFakeWorkspaceHost host;
    TWindowConfigEntry entry;
    entry.Kind = 1;
    entry.Name = "Root";
    entry.Zoom = c.zoom;
    host.Objects.push_back("Root");
    host.Configs.FindOrAdd("z").Entries.push_back(entry);
    const std::string text = SectionText(host, 0);
    TFakeWorkspaceHost back;
    back.Objects.push_back("Root");
    const TSectionRead r = ReadSection(back, text);
    ASSERT_EQ(back.Configs.Items.size(), 1u) << text;
    ASSERT_EQ(back.Configs.Items[0].Entries.size(), 1u) << text;
    const double read = back.Configs.Items[0].Entries[0].Zoom;
    EXPECT_EQ(r.Errors.size(), c.accepted ? 0 : 1) << text;
    if (c.accepted)
      EXPECT_DOUBLE_EQ(read, c.zoom) << text;
    else
      EXPECT_EQ(read, 1.0) << text;
  }
}

TEST(AdditionalSection, WrittenSectionReadsBackAndDropsVanishedObjects) {
  TFakeWorkspaceHost host;
  host.Layer = TLayerWindowState{10, 20, 300, 400, true};
  host.Windows = {TRegisteredWindow{1, "Root", true, {}, {}},
                  TRegisteredWindow{2, "Lib", true, "sort 1", {}},
                  TRegisteredWindow{1, "Root/Gone", false, {}, {}}};
  host.Objects = {"Root"};
  TWindowConfig& config = host.Configs.FindOrAdd("main");
  config.Entries.push_back(TWindowConfigEntry{1, "Root", 0, {}, 1, 2, 3, 4, false, 5, 6, 2.0, true});
  config.Entries.push_back(TWindowConfigEntry{1, "Root/Gone", 0, {}, 1, 2, 3, 4});
  const std::string text = SectionText(host, 0);
  EXPECT_EQ(text,
            "additional\r\n begin\r\n"
            "  window layer pos 10 20 size 300 400 open\r\n"
            "  window system \"Root\"\r\n"
            "  window lib \"Lib\" sort 1\r\n"
            "  window id \"Root/Gone\"\r\n"
            "  windowconfig \"main\"\r\n   begin\r\n"
            "    system name \"Root\" scroll 5 6 zoom 2 pos 1 2 size 3 4 open\r\n"
            "   end\r\n"
            " end\r\n");
  TFakeWorkspaceHost back;
  back.Objects = host.Objects;
  // Library windows are made by the reading; the others exist.
  back.Windows = {host.Windows[0], host.Windows[2]};
  ReadSection(back, text);
  EXPECT_EQ(SectionText(back, 0), text);
  // Flat text has no blanks in front of any line.
  const std::string flat = SectionText(host, -1);
  EXPECT_EQ(flat.find("\n "), std::string::npos);
}

TEST(AdditionalSection, BinaryTailRefusesForgedCountsAndCanBeSkipped) {
  TFakeWorkspaceHost host;
  host.Layer = TLayerWindowState{1, 2, 3, 4, true};
  host.Windows = {TRegisteredWindow{2, "L", true, {}, "xyz"}};
  TLocalMemIO out;
  out.CreateAdaptive(64, 0, 0);
  ASSERT_TRUE(SaveAdditionalBin(host, &out));
  std::string bytes(out.Buffer(), size_t(out.GetPosition()));

  TFakeWorkspaceHost target;
  {
    TLocalMemIO in;
    in.Attach(bytes.data(), int32_t(bytes.size()));
    ASSERT_TRUE(LoadAdditionalBin(&target, &in, false));
    EXPECT_EQ(in.GetPosition(), int32_t(bytes.size()));
    EXPECT_EQ(target.LayerApplied, 0);
  }
  {
    TLocalMemIO in;
    in.Attach(bytes.data(), int32_t(bytes.size()));
    ASSERT_TRUE(LoadAdditionalBin(&target, &in, true));
    ASSERT_EQ(target.Windows.size(), 1u);  // a library window was made for it
    EXPECT_EQ(target.Windows[0].BinaryData, "xyz");
    EXPECT_TRUE(target.Layer.Visible);
  }
  std::string forged = bytes;
  forged[17] = '\x7F';  // the window count: 127 windows in a few bytes
  TLocalMemIO in;
  in.Attach(forged.data(), int32_t(forged.size()));
  EXPECT_FALSE(LoadAdditionalBin(&target, &in, true));
}

}  // namespace

// Configuration names with quotes, blanks and backslashes, alone or side by
// side, are written so that they read back as themselves.
// A library window's line: the key (one value, pieces joined), then its
// settings as they stand, unless they would join the key when written back.
TEST(AdditionalSection, LibraryWindowSettingsReadBackAsWritten) {
  const struct {
    const char* line;
    const char* key;
    const char* settings;
  } cases[] = {
      {"window lib \"$LIB$\\\\Math\" pos 1 2", "$LIB$\\Math", "pos 1 2"},
      {"window lib \"a\" + \"b\" pos 1", "ab", "pos 1"},
      {"window lib Math pos 1", "Math", "pos 1"},
      {"window lib Math + pos 1", "Math", ""},
      {"window lib Math \"x\" pos 1", "Math", ""},
      {"window lib Math +", "Math", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TFakeWorkspaceHost host;
    ReadSection(host, std::string("additional\nbegin\n") + c.line + "\nend\n");
    ASSERT_EQ(host.Windows.size(), 1u);
    EXPECT_EQ(host.Windows[0].Key, c.key);
    EXPECT_EQ(host.Windows[0].Settings, c.settings);
    const std::string text = SectionText(host, 0);
    TFakeWorkspaceHost back;
    ReadSection(back, text);
    EXPECT_EQ(SectionText(back, 0), text);
  }
}

TEST(AdditionalSection, ConfigurationNamesReadBackAsWritten) {
  for (const char* name : {"\" \"", "a\" \"b", "\"", "\\", "a\\", " ", "+", "\"+\"", "a b"}) {
    SCOPED_TRACE(name);
    TFakeWorkspaceHost host;
    host.Configs.FindOrAdd(name);
    const std::string text = SectionText(host, 0);
    TFakeWorkspaceHost back;
    const TSectionRead r = ReadSection(back, text);
    ASSERT_TRUE(r.Result) << text;
    ASSERT_EQ(back.Configs.Items.size(), 1u) << text;
    EXPECT_EQ(back.Configs.Items[0].Name, name) << text;
    EXPECT_EQ(SectionText(back, 0), text);
  }
}
