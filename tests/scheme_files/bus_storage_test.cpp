#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/connections/conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/plain_connection.h"
#include "foundation/long_uid.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_binary_format.h"
#include "scheme_files/connection_text_reader.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* StoredChannelVar(char letter, const std::string& name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

std::string BusText(TBus& bus, bool withTransIds = true) {
  TTestSink sink;
  EXPECT_TRUE(bus.SaveText(&sink.io, 0, false, withTransIds));
  return sink.Bytes();
}

bool LoadBusText(TBus& bus, const std::string& text, QStringList* errors = nullptr) {
  TTestTextReader t(text);
  EXPECT_TRUE(t.reader.NextLine(true));
  const bool ok = TConnectionTextReader(t.reader, nullptr, nullptr, nullptr, true).Read(bus);
  if (errors) *errors = t.Errors();
  return ok;
}

// A two-point bus with one segment, so that it is no placeholder.
void GiveSegment(TBus& bus) {
  bus.AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
  bus.AddPoint(std::make_unique<TConnInternalPoint>(50, 0));
  bus.AddSegment(std::make_unique<TConnLine>(0, 1), false);
}

TEST(BusText, ChannelLines) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  bus->Name = "Main";
  bus->Id = 7;
  bus->AddChannel(StoredChannelVar('D', "a"));
  auto* array = new TArrayVar(StoredChannelVar('D', ""));
  array->Name.SetUtf8("m");
  array->SetOneIndexMark();
  bus->AddChannel(array);
  TVar* remarked = StoredChannelVar('I', "r");
  remarked->SetRem("Скорость \"v\"");
  remarked->ShowRemMark = 1;
  bus->AddChannel(remarked);
  TVar* quiet = StoredChannelVar('D', "q");
  quiet->SetRem("hidden");
  bus->AddChannel(quiet);
  const std::string text = BusText(*bus);
  EXPECT_EQ(text.rfind("bus name \"Main\" id 7\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("  vars\r\n   begin\r\n    double name \"a\"\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    matrix double name \"m\" oneindex\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    int name \"r\" showrem comment \"Скорость \\\"v\\\"\"\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    double name \"q\" comment \"hidden\"\r\n"), std::string::npos) << text;

  // Read back into a fresh bus of another subsystem: every channel with
  // its type and remark.
  TMacroBlock other(nullptr, "T", false);
  auto* back = new TBus(&other);
  ASSERT_TRUE(LoadBusText(*back, text));
  EXPECT_EQ(back->Name, "Main");
  EXPECT_EQ(back->Id, 7u);
  ASSERT_EQ(back->ChannelCount(), 4);
  EXPECT_EQ(back->TypeSignature(1, nullptr), array->TypeText());
  EXPECT_EQ(back->ChannelVar(1)->IndexCount(), 1);
  EXPECT_EQ(back->ChannelVar(2)->GetRem(), "Скорость \"v\"");
  EXPECT_EQ(back->ChannelVar(2)->ShowRemMark, 1);
  EXPECT_EQ(BusText(*back), text);
}

TEST(BusText, ABusWithoutChannelsWritesNoVarsBlock) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  const std::string text = BusText(*bus);
  EXPECT_EQ(text.find("vars"), std::string::npos) << text;
  bus->AddChannel(StoredChannelVar('D', "a"));
  // An empty "vars" block leaves no channel.
  ASSERT_TRUE(LoadBusText(*bus, "bus name \"B\"\r\n begin\r\n  vars\r\n   begin\r\n   end\r\n end\r\n"));
  EXPECT_EQ(bus->ChannelCount(), 0);
}

TEST(BusText, TranslatableNameAndHeadItems) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  bus->Flags |= cfBusNameTranslate;
  LongUidFromHex(bus->TransId, "0A0B");
  bus->Id = 3;
  const std::string text = BusText(*bus);
  EXPECT_NE(text.find("  name translate\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" transid 0A0B"), std::string::npos) << text;
  EXPECT_EQ(BusText(*bus, false).find("transid"), std::string::npos);

  auto* back = new TBus(&s);
  ASSERT_TRUE(LoadBusText(*back, text));
  EXPECT_TRUE(back->Flags & cfBusNameTranslate);
  EXPECT_EQ(LongUidToHex(back->TransId), "0A0B");
  // Without the line the mark is cleared by the read.
  ASSERT_TRUE(LoadBusText(*back, "bus id 4\r\n begin\r\n end\r\n"));
  EXPECT_FALSE(back->Flags & cfBusNameTranslate);
  EXPECT_EQ(back->Id, 4u);
  // The text ends before "end": false.
  EXPECT_FALSE(LoadBusText(*back, "bus id 4\r\n begin\r\n"));
}

TEST(BusText, NameClashes) {
  TMacroBlock s(nullptr, "S", false);
  auto* drawn = new TBus(&s);
  drawn->Name = "B";
  GiveSegment(*drawn);
  auto* placeholder = new TBus(&s);
  placeholder->Name = "P";
  const int32_t placeholderId = placeholder->RuntimeId;

  // A clash with a drawn bus: the lowest free numbered name, one error.
  auto* second = new TBus(&s);
  QStringList errors;
  ASSERT_TRUE(LoadBusText(*second, "bus name \"B\"\r\n begin\r\n end\r\n", &errors));
  EXPECT_EQ(second->Name, "B1");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("B1")) << errors[0].toStdString();

  // A clash with a placeholder: it goes, its runtime id stays, no error.
  auto* real = new TBus(&s);
  ASSERT_TRUE(LoadBusText(*real, "bus name \"P\"\r\n begin\r\n end\r\n", &errors));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(real->Name, "P");
  EXPECT_EQ(real->RuntimeId, placeholderId);
  EXPECT_EQ(s.FindBusById(placeholderId), real);
  int32_t buses = 0;
  for (TConnection* c = s.FirstConn; c; c = c->Next) buses += c->GetKind() == cnkBus;
  EXPECT_EQ(buses, 3);
}

// Read inside a subsystem the notices are on: the placeholder's deletion
// must not free the ends read before the bus that name its runtime id.
TEST(BusText, APlaceholderTakenOverKeepsTheEndsOnIt) {
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "Sub", false);
  s->EditorFlags |= efNotices;
  ASSERT_TRUE(s->NoticesOn());
  auto* placeholder = new TBus(s);
  placeholder->Name = "P";
  const int32_t placeholderId = placeholder->RuntimeId;
  auto* conn = new TPlainConnection(s);
  conn->Points.push_back(std::make_unique<TConnBusPoint>(200, 150, placeholderId, "a"));
  conn->Points.push_back(std::make_unique<TConnInternalPoint>(300, 150));

  auto* real = new TBus(s);
  QStringList errors;
  ASSERT_TRUE(LoadBusText(*real, "bus name \"P\"\r\n begin\r\n end\r\n", &errors));
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(s->FindBusById(placeholderId), real);
  const auto* end = dynamic_cast<const TConnBusPoint*>(conn->Points[0].get());
  ASSERT_NE(end, nullptr) << "the end on the bus became a free point";
  EXPECT_EQ(end->BusId(), placeholderId);
}

TEST(BusText, ChannelReadingErrors) {
  TMacroBlock root(nullptr, "", false);
  auto* s = new TMacroBlock(&root, "Sub", false);
  auto* bus = new TBus(s);
  QStringList errors;
  const std::string text =
      "bus name \"B\"\r\n begin\r\n  vars\r\n   begin\r\n"
      "    double name \"a\"\r\n"
      "    quaternion name \"q\"\r\n"
      "    struct name \"s\"\r\n"
      "    int name \"a\"\r\n"
      "    struct type \"Absent\" name \"t\"\r\n"
      "    matrix double name \"m\"\r\n"
      "   end\r\n  end\r\n end\r\n";
  ASSERT_TRUE(LoadBusText(*bus, text, &errors));
  ASSERT_EQ(bus->ChannelCount(), 3);
  EXPECT_EQ(bus->TypeSignature(0, nullptr), "D");  // the first "a" stays
  std::string structName;
  EXPECT_EQ(bus->ChannelVar(1)->TypeLetter(), '{');
  bus->TypeSignature(1, &structName);
  EXPECT_EQ(structName, "Absent");
  EXPECT_TRUE(bus->ChannelVar(1)->IsEmptyStruct());
  EXPECT_EQ(bus->ChannelVar(2)->TypeLetter(), 'M');
  ASSERT_EQ(errors.size(), 3) << errors.join("\n").toStdString();
  EXPECT_TRUE(errors[0].contains("Sub")) << errors[0].toStdString();
  EXPECT_TRUE(errors[2].contains("\"a\"")) << errors[2].toStdString();
}

TEST(BusBinary, ChannelsRoundTripAndATruncatedListFails) {
  TMacroBlock s(nullptr, "S", false);
  for (int32_t channels : {0, 2}) {
    auto* bus = new TBus(&s);
    bus->Name = "Шина X";
    GiveSegment(*bus);
    if (channels) {
      bus->AddChannel(StoredChannelVar('D', "a"));
      bus->AddChannel(StoredChannelVar('I', "b"));
    }
    TTestSink sink;
    ASSERT_TRUE(SaveBin(*bus, &sink.io, false, false));
    std::string bytes = sink.Bytes();
    TBus back(nullptr);
    TTestSource source(bytes);
    ASSERT_TRUE(LoadBin(back, &source.io, false, nullptr, nullptr));
    EXPECT_EQ(source.io.GetPosition(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(back.Name, "Шина X");
    ASSERT_EQ(back.ChannelCount(), channels);
    if (channels) {
      EXPECT_EQ(back.TypeSignature(1, nullptr), "I");
      EXPECT_EQ(back.Channel(1)->Name(), "b");
      // Cut inside the channel list.
      std::string cut = bytes.substr(0, bytes.size() - 3);
      TTestSource shorter(cut);
      TBus probe(nullptr);
      EXPECT_FALSE(LoadBin(probe, &shorter.io, false, nullptr, nullptr));
    }
  }
}

// The text form writes no empty name, and its reader keeps the name a bus
// was made with: a bus read from binary must not be nameless, or its text
// would read back under another name.
TEST(BusBinary, AnEmptyStoredNameKeepsTheNameTheBusWasMadeWith) {
  struct Case {
    std::string stored;
    bool anotherBus;  // a bus with the default name is there already
    std::string expected;
  };
  const Case cases[] = {
      {"", false, "Шина1"},
      {"", true, "Шина2"},
      {"X", false, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + (c.anotherBus ? " beside Шина1" : ""));
    TBus stored(nullptr);
    stored.Name = c.stored;
    GiveSegment(stored);
    TTestSink sink;
    ASSERT_TRUE(SaveBin(stored, &sink.io, false, false));
    std::string bytes = sink.Bytes();

    TMacroBlock s(nullptr, "S", false);
    if (c.anotherBus) GiveSegment(*new TBus(&s));
    auto* back = new TBus(&s);
    TTestSource source(bytes);
    ASSERT_TRUE(LoadBin(*back, &source.io, false, nullptr, nullptr));
    EXPECT_EQ(back->Name, c.expected);

    // Its text reads back under the same name.
    TMacroBlock other(nullptr, "S", false);
    if (c.anotherBus) GiveSegment(*new TBus(&other));
    auto* again = new TBus(&other);
    ASSERT_TRUE(LoadBusText(*again, BusText(*back)));
    EXPECT_EQ(again->Name, back->Name);
  }
}

TEST(BusBinary, ACountBeyondTheBytesLeftFailsWithoutAllocating) {
  TBus bus(nullptr);
  GiveSegment(bus);
  TTestSink sink;
  ASSERT_TRUE(SaveBin(bus, &sink.io, false, false));
  std::string bytes = sink.Bytes();
  // The channel count is the last int32.
  const int32_t huge = 0x7FFFFFF0;
  bytes.replace(bytes.size() - 4, 4, reinterpret_cast<const char*>(&huge), 4);
  TTestSource source(bytes);
  TBus back(nullptr);
  EXPECT_FALSE(LoadBin(back, &source.io, false, nullptr, nullptr));
}

}  // namespace
