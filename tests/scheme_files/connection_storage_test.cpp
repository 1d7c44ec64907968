/*
 * Checks that connections and buses survive being written as text and as binary and read back, and
 * that bad input is reported or refused. Most tests build a connection or a text, pass it through
 * the helpers SavedText, SavedBin and LoadConnText, and compare fields, error lists or the result
 * of saving again. The text reader is tolerant: it reports a bad line and goes on, so its answer
 * and its errors are checked separately. The binary reader answers false on the malformed input
 * tried here. Line styles live in a holder shared by the process, which the test using it clears
 * before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/long_uid.h"
#include "scheme_files/connection_binary_format.h"
#include "tests/connections/conn_test_support.h"
#include "connections/bus.h"
#include "connections/conn_external_params.h"
#include "connections/conn_line.h"
#include "connections/conn_user_text.h"
#include "connections/line_styles.h"
#include "foundation/binary_values.h"
#include "foundation/long_uid.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_text_reader.h"

namespace {

// Style references and translation ids are switches of the writer. By default the style is spelled
// out word by word, so the text can be read without a style holder.
std::string SavedText(TPlainConnection& c, bool withStyleRefs = false, bool withTransIds = true) {
  TTestSink sink;
  EXPECT_TRUE(c.SaveText(&sink.io, 0, withStyleRefs, withTransIds));
  return sink.Bytes();
}

// With `substitute` set, an end at a block that is not selected is stored as a free point together
// with its real end, as a copied fragment needs.
std::string SavedBin(TPlainConnection& c, bool substitute = false) {
  TTestSink sink;
  EXPECT_TRUE(SaveBin(c, &sink.io, substitute, false));
  return sink.Bytes();
}

// Reads a connection text into `c` (the head line first).
bool LoadConnText(TPlainConnection& c, const std::string& text, QStringList* errors = nullptr,
                  const TLineStyleHolder* styles = nullptr) {
  // The reader expects the head line to be current already, so it is fetched before Read is
  // called.
  TTestTextReader t(text);
  EXPECT_TRUE(t.reader.NextLine(true));
  // Read can answer true and still have reported errors, so callers who care about the errors must
  // pass `errors` as well.
  const bool ok = TConnectionTextReader(t.reader, nullptr, styles, nullptr, true).Read(c);
  if (errors) *errors = t.Errors();
  return ok;
}

// A connection with every part the stored forms carry.
TPlainConnection* FullConnection(TMacroBlock& s) {
  auto* c = new TPlainConnection(&s);
  c->Id = 0x80000005u;  // above 2^31
  LongUidFromHex(c->TransId, "0102AB");
  c->Flags |= cfOff | cfFixPos | cfHidden | cfLabelShown | cfLabelNoTranslate;
  c->Style.Pen.Color = 0x00FF8040;
  c->Style.Pen.Width = 3;
  c->Style.Pen.Style = 3;
  c->Style.ArrowLength = 12;
  c->Style.ArrowWidth = 4;
  c->Style.DotSize = 7;
  c->AddPoint(std::make_unique<TConnInternalPoint>(-5, 6));
  // The quotes in the name need escaping in the text form, and the Cyrillic letters take more than
  // one byte each in UTF-8.
  auto out = BlockEnd("Блок \"1\"", "x.y[2]", false);
  out->X = 3;
  out->Y = -4;
  out->LabelDX = 12;
  out->LabelDY = -7;
  out->Flags |= cpfLabelExplicit | cpfLabelFixed;
  c->AddPoint(std::move(out));
  auto in = BlockEnd("B", "u", true);
  // This end has its label hidden while the other shows it, so both states go through the stored
  // forms.
  in->Flags &= ~cpfLabelShown;
  in->LabelDX = -1;
  in->LabelDY = 1;
  c->AddPoint(std::move(in));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c->AddSegment(std::make_unique<TConnBezier>(0, 2, 40, 0, -40, 5), false);
  // Adding points and segments places the labels; the offsets under test
  // are given afterwards.
  for (int32_t i : {1, 2}) {
    auto* end = static_cast<TConnVarPoint*>(c->Point(i));
    end->LabelDX = i == 1 ? 12 : -1;
    end->LabelDY = i == 1 ? -7 : 1;
    end->Flags |= i == 1 ? (cpfLabelExplicit | cpfLabelFixed) : 0;
  }
  // The line break and the quotes must be escaped, since the text form is read line by line with
  // quoted strings.
  c->SetUserText("first\nsecond \"q\"", 1);
  c->Label->AnchorX = 100;
  c->Label->AnchorY = -20;
  c->ExtParams = std::make_unique<TConnectionExternalParams>();
  TConnectionExternalParam p;
  p.Name = "gain";
  p.Type = 'D';
  p.DoubleValue = 2.5;
  p.Flags = cepHint;
  c->ExtParams->Items.push_back(p);
  // The same object is filled again for the second parameter. The list holds a copy of the first,
  // and the number 2.5 left in `p` is not what a parameter of type 'A' is about.
  p.Name = "note";
  p.Type = 'A';
  p.Text = "a \"b\"";
  p.Flags = cepNoTranslate;
  c->ExtParams->Items.push_back(p);
  c->Classes.Add(3);
  return c;
}

}  // namespace

TEST(ConnectionStorage, TextOfANewConnection) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  c->LayerId = 3;
  // The two free points land at 0 0 and 10 0, as the expected text shows.
  AddTestPoints(*c, "ff");
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  const std::string text = SavedText(*c);
  EXPECT_NE(c->Id, 0u);
  // The id is given by the program, so the expected text takes it from the connection. Lines end
  // in CR LF, and each nested section is indented by one more blank. The style line shows the
  // values of an untouched style.
  EXPECT_EQ(text,
            "conn id " + std::to_string(c->Id) +
                "\r\n begin\r\n"
                "  layer id 3\r\n"
                "  style solid scalewidth color 0 arrow 10 2 dotsize 5\r\n"
                "  points\r\n   begin\r\n    id 0 pos 0 0\r\n    id 1 pos 10 0\r\n   end\r\n"
                "  lines\r\n   begin\r\n    line 0 1\r\n   end\r\n"
                " end\r\n");
}

TEST(ConnectionStorage, TextRoundTripsEveryPart) {
  TMacroBlock s(nullptr, "S", false);
  TPlainConnection* c = FullConnection(s);
  const std::string text = SavedText(*c);
  // The copy lives in the same subsystem as the original, and reading text still keeps the stored
  // id although the original has it too.
  auto* back = new TPlainConnection(&s);
  QStringList errors;
  ASSERT_TRUE(LoadConnText(*back, text, &errors));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(back->Id, 0x80000005u);
  EXPECT_EQ(LongUidToHex(back->TransId), "0102AB");
  EXPECT_EQ(back->PointCount(), 3);
  EXPECT_EQ(back->SegmentCount(), 2);
  EXPECT_EQ(back->Label->Text.GetUtf8(), "first\nsecond \"q\"");
  EXPECT_EQ(back->ExtParams->Items.size(), 2u);
  // Saving again and comparing the whole text also covers the parts that the checks above do not
  // name.
  EXPECT_EQ(SavedText(*back), text);
  // The binary form of both agrees as well (classes have no text hooks
  // here, so they are compared apart).
  back->Classes.Add(3);
  // The first four bytes are the runtime id. It differs between two connections of one subsystem,
  // so the comparison starts after it.
  EXPECT_EQ(SavedBin(*back).substr(4), SavedBin(*c).substr(4));
}

TEST(ConnectionStorage, PenWithoutLineAndFixedWidthSurviveText) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  c->Style.Pen.Style = 5;
  c->Style.Pen.Width = 4;
  c->Style.Pen.ScaleWidth = false;
  const std::string text = SavedText(*c);
  // A pen without a line still writes its width and the fixed-width word; otherwise both would be
  // lost on the way back.
  EXPECT_NE(text.find("style noline width 4 noscalewidth color 0 arrow 10 2 dotsize 5"),
            std::string::npos)
      << text;
  auto* back = new TPlainConnection(&s);
  ASSERT_TRUE(LoadConnText(*back, text));
  EXPECT_EQ(back->Style.Pen.Style, 5);
  EXPECT_EQ(back->Style.Pen.Width, 4);
  EXPECT_FALSE(back->Style.Pen.ScaleWidth);
  EXPECT_EQ(SavedBin(*back).substr(4), SavedBin(*c).substr(4));
}

TEST(ConnectionStorage, PointIdsAndSegmentEnds) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  QStringList errors;
  // Segments in the text name points by id, while in memory they hold indexes. Here the points get
  // indexes 0 to 3 with the ids 5, 7, 5 and 8.
  ASSERT_TRUE(LoadConnText(*c,
                           "conn\nbegin\npoints\nbegin\n"
                           "id 5 pos 1 1\nid 7 pos 2 2\nid 5 pos 3 3\n"
                           "id 8 var \"v\" in pos 4 4\n"
                           "end\nlines\nbegin\n"
                           "line 5 7\nline 7 9\nline 8 5 ctrl1 1 2\n"
                           "end\nend\n",
                           &errors));
  // The point with the repeated id is reported but kept, so four points remain.
  ASSERT_EQ(c->PointCount(), 4);
  // A point with a variable but neither block nor bus is a free point.
  EXPECT_EQ(c->Point(3)->GetKind(), cpkInternal);
  ASSERT_EQ(c->SegmentCount(), 2);
  // Id 5 names the later of its two points; one control word alone makes a
  // straight segment.
  EXPECT_EQ(std::make_pair(c->Segment(0)->First, c->Segment(0)->Second), std::make_pair(2, 1));
  EXPECT_EQ(c->Segment(1)->GetKind(), 0);
  EXPECT_EQ(std::make_pair(c->Segment(1)->First, c->Segment(1)->Second), std::make_pair(3, 2));
  // The errors come in reading order: the repeated point first, then the unknown end from the
  // lines section.
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors[0].toStdString(), ": точка связи 5 уже описана");
  EXPECT_EQ(errors[1].toStdString(), ": точка связи 9 не описана");
}

// Repeated ids are found however long the section is: a short section is
// checked one way, a long one another, and the switch must lose no id.
TEST(ConnectionStorage, RepeatedPointIdsInLongSections) {
  struct TCase {
    int32_t points;
    int32_t repeated;  // id named again after all points
  };
  // Each length is tried with an id from the start or the end of the section: with 17 points, once
  // the first id is repeated and once the last one.
  const TCase cases[] = {{3, 1}, {16, 16}, {17, 1}, {17, 17}, {40, 3}, {40, 39}};
  for (const TCase& c : cases) {
    TMacroBlock s(nullptr, "S", false);
    auto* conn = new TPlainConnection(&s);
    std::string text = "conn\nbegin\npoints\nbegin\n";
    for (int32_t i = 1; i <= c.points; ++i) text += "id " + std::to_string(i) + " pos 1 1\n";
    text += "id " + std::to_string(c.repeated) + " pos 2 2\n";
    // A new id after the repeated one must not be reported. For {3, 1} the ids are 1, 2, 3, 1, 4,
    // which gives five points and one error.
    text += "id " + std::to_string(c.points + 1) + " pos 3 3\nend\nend\n";
    QStringList errors;
    ASSERT_TRUE(LoadConnText(*conn, text, &errors)) << c.points;
    EXPECT_EQ(conn->PointCount(), c.points + 2) << c.points;
    ASSERT_EQ(errors.size(), 1) << c.points << " " << c.repeated;
    EXPECT_EQ(errors[0].toStdString(),
              ": точка связи " + std::to_string(c.repeated) + " уже описана");
  }
}

// Segments name points by id in sections longer than the few points most
// connections have; a repeated id names its later point.
TEST(ConnectionStorage, SegmentEndsInLongPointSections) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  std::string text = "conn\nbegin\npoints\nbegin\n";
  for (int32_t id = 10; id < 22; ++id) text += "id " + std::to_string(id) + " pos 1 1\n";
  text += "id 11 pos 2 2\nend\nlines\nbegin\nline 21 11\nline 10 20\nline 15 8\nend\nend\n";
  QStringList errors;
  ASSERT_TRUE(LoadConnText(*c, text, &errors));
  ASSERT_EQ(c->PointCount(), 13);
  ASSERT_EQ(c->SegmentCount(), 2);
  EXPECT_EQ(std::make_pair(c->Segment(0)->First, c->Segment(0)->Second), std::make_pair(11, 12));
  EXPECT_EQ(std::make_pair(c->Segment(1)->First, c->Segment(1)->Second), std::make_pair(0, 10));
  // The first error is the repeated id 11, the second the unknown end 8, whose segment is dropped.
  ASSERT_EQ(errors.size(), 2) << errors.join("\n").toStdString();
  EXPECT_EQ(errors[1].toStdString(), ": точка связи 8 не описана");
}

// Names with escapes, label words in any case, and nothing carried over
// from one point line to the next.
TEST(ConnectionStorage, EndPointWordsLineByLine) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  ASSERT_TRUE(LoadConnText(*c,
                           "conn\nbegin\npoints\nbegin\n"
                           "id 0 block \"A\\\\b\\nc\" var \"v\\\"w\" out CNAME Right UP\n"
                           "id 1 block \"B\" NAME HIDDEN\n"
                           "id 2 block \"C\" var \"y\" name 7 Down\n"
                           "id 3 block \"D\" var \"\" cname -3 4 Fixed\n"
                           "end\nend\n"));
  struct TCase {
    const char* block;
    const char* var;
    bool input;
    int16_t dx, dy;
    uint32_t flags;  // of cpfLabelShown, cpfLabelExplicit, cpfLabelFixed
  };
  // Left and up give an offset of -1, right and down give 1. Only the last row has numbers for
  // both offsets, so only it counts as explicit; "7 Down" does not. The second row names no
  // variable and no direction: it gets the placeholder name and is an input, although the row
  // before it said "out". An empty variable name, as in the last row, takes the block's name.
  const TCase cases[] = {
      {"A\\b\nc", "v\"w", false, 1, -1, cpfLabelShown},
      {"B", "<not defined>", true, -1, -1, 0},
      {"C", "y", true, 7, 1, cpfLabelShown},
      {"D", "D", true, -3, 4, cpfLabelShown | cpfLabelExplicit | cpfLabelFixed},
  };
  ASSERT_EQ(c->PointCount(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    const TCase& e = cases[i];
    // The kind is asserted first because the cast below does no check of its own.
    ASSERT_EQ(c->Point(i)->GetKind(), cpkBlock) << i;
    auto* p = static_cast<TConnBlockPoint*>(c->Point(i));
    EXPECT_EQ(p->BlockName, e.block) << i;
    EXPECT_EQ(p->VarName, e.var) << i;
    EXPECT_EQ(p->IsInput(), e.input) << i;
    EXPECT_EQ(p->LabelDX, e.dx) << i;
    EXPECT_EQ(p->LabelDY, e.dy) << i;
    EXPECT_EQ(p->Flags & (cpfLabelShown | cpfLabelExplicit | cpfLabelFixed), e.flags) << i;
  }
}

// Keywords are read without regard to case, in every part of the text.
TEST(ConnectionStorage, KeywordsInAnyCase) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  QStringList errors;
  // The layer id is asked from the subsystem, because an unknown layer would be reported and the
  // error list must stay empty.
  ASSERT_TRUE(LoadConnText(*c,
                           "CONN ID 12\nBEGIN\nLayer Id " + std::to_string(s.DefaultLayerId()) +
                               "\nOFF\nStyle DASH Width 3 DOTSIZE 4 Arrow 6 2\nPoints\nBegin\n"
                           "ID 1 Block \"A\" VAR \"y\" OUT POS 1 2\nId 2 pos 3 4\n"
                           "END\nLINES\nbegin\nLINE 1 2 CTRL1 5 6 Ctrl2 7 8\nEnd\nEND\n",
                           &errors));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
  EXPECT_EQ(c->Id, 12u);
  EXPECT_TRUE(c->Flags & cfOff);
  // The text word for pen style 1 is "dash".
  EXPECT_EQ(c->Style.Pen.Style, 1);
  EXPECT_EQ(c->Style.Pen.Width, 3);
  EXPECT_EQ(c->Style.DotSize, 4);
  EXPECT_EQ(c->Style.ArrowLength, 6);
  ASSERT_EQ(c->PointCount(), 2);
  EXPECT_EQ(c->Point(0)->GetKind(), cpkBlock);
  EXPECT_TRUE(c->Point(0)->IsOutput());
  ASSERT_EQ(c->SegmentCount(), 1);
  // Both control words are present, so the segment is a curve: 5 6 is its first offset and 7 8 its
  // second. The assert guards the cast that follows.
  ASSERT_EQ(c->Segment(0)->GetKind(), 1);
  auto* bezier = static_cast<TConnBezier*>(c->Segment(0));
  EXPECT_EQ(bezier->DX1, 5);
  EXPECT_EQ(bezier->DY2, 8);
}

TEST(ConnectionStorage, EndPointLines) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  // One end is at a block and one at a bus, so the words shared by both kinds of end are checked
  // on each.
  ASSERT_TRUE(LoadConnText(*c,
                           "conn\nbegin\npoints\nbegin\n"
                           "id 0 block \"A\" var \"\" out pos 1 2 cname left down fixed\n"
                           "id 1 bus \"Новая\" var \"ch\" in pos 3 4 cname 5 -6 hidden\n"
                           "end\nend\n"));
  ASSERT_EQ(c->PointCount(), 2);
  auto* a = static_cast<TConnBlockPoint*>(c->Point(0));
  EXPECT_EQ(a->GetKind(), cpkBlock);
  EXPECT_EQ(a->VarName, "A");  // an empty variable name takes the block name
  EXPECT_TRUE(a->IsOutput());
  EXPECT_EQ(a->LabelDX, -1);
  EXPECT_EQ(a->LabelDY, 1);
  // Words such as "left down" place the label without making its offset explicit, unlike the
  // numbers of the next point.
  EXPECT_EQ(a->Flags & (cpfLabelFixed | cpfLabelExplicit | cpfLabelShown),
            cpfLabelFixed | cpfLabelShown);
  auto* b = static_cast<TConnBusPoint*>(c->Point(1));
  EXPECT_EQ(b->GetKind(), cpkBus);
  EXPECT_TRUE(b->IsInput());
  // Hiding the label does not discard its offset: 5 -6 stays explicit while the shown flag is off.
  EXPECT_EQ(b->Flags & (cpfLabelExplicit | cpfLabelShown), cpfLabelExplicit);
  // The bus the subsystem lacked was made, with that name.
  TConnection* bus = s.FindBusByName("Новая");
  ASSERT_NE(bus, nullptr);
  // The point keeps the runtime id of the bus, not its name, so the name in the text has to be
  // resolved while reading.
  EXPECT_EQ(b->BusId(), bus->RuntimeId);
  // Written back, the bus point names the bus it found.
  const std::string text = SavedText(*c);
  EXPECT_NE(text.find("id 1 bus \"Новая\" var \"ch\" in pos 3 4 cname 5 -6 hidden"),
            std::string::npos)
      << text;
  // The variable name was empty when read and is written as "A", so the name taken from the block
  // becomes part of the stored text.
  EXPECT_NE(text.find("id 0 block \"A\" var \"A\" out pos 1 2 cname left down fixed"),
            std::string::npos)
      << text;
}

// A point naming no bus gets a bus under a new bus's name: a nameless one
// would be written without its name, and the point read back would make a
// second bus instead of finding it.
TEST(ConnectionStorage, ABusPointNamingNoBusMakesANamedBus) {
  struct Case {
    bool anotherBus;  // a bus with the default name is there already
    std::string expected;
  };
  const Case cases[] = {{false, "Шина1"}, {true, "Шина2"}};
  // Counts the buses by walking the subsystem's linked list, so a bus left over beside the right
  // one is noticed.
  auto busCount = [](TMacroBlock& s) {
    int buses = 0;
    for (TConnection* c = s.FirstConn; c; c = c->Next) buses += c->GetKind() == cnkBus;
    return buses;
  };
  // The bus is given no name here; the second case expects "Шина2" because this one already holds
  // "Шина1".
  auto addDefaultBus = [](TMacroBlock& s) {
    auto* bus = new TBus(&s);
    bus->AddPoint(std::make_unique<TConnInternalPoint>(0, 0));
    bus->AddPoint(std::make_unique<TConnInternalPoint>(50, 0));
    bus->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.anotherBus ? "beside Шина1" : "alone");
    TMacroBlock s(nullptr, "S", false);
    if (k.anotherBus) addDefaultBus(s);
    auto* c = new TPlainConnection(&s);
    // The bus name is present but empty, which is enough to make the point a bus point rather than
    // a free one.
    ASSERT_TRUE(LoadConnText(*c,
                             "conn id 9\nbegin\npoints\nbegin\n"
                             "id 0 pos 0 0\nid 1 bus \"\" pos 1 30\nend\nend\n"));
    auto* point = static_cast<TConnBusPoint*>(c->Point(1));
    ASSERT_EQ(point->GetKind(), cpkBus);
    TConnection* made = s.FindBusById(point->BusId());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->BusName(), k.expected);
    // A known id lets the check further down tell that the bus read back kept its own id.
    made->Id = 10;

    // Read back as a scheme holds them, the connection before the bus: the
    // bus takes the place of the one the point made, under its name and id.
    const std::string connText = SavedText(*c);
    EXPECT_NE(connText.find("id 1 bus \"" + k.expected + "\""), std::string::npos) << connText;
    const std::string busText = SavedText(*static_cast<TBus*>(made));
    TMacroBlock other(nullptr, "S", false);
    other.SetNoticesEnabled(false);  // as while a scheme loads
    // The second subsystem starts with the same buses as the first, so that the names and the
    // count can be compared.
    if (k.anotherBus) addDefaultBus(other);
    auto* conn = new TPlainConnection(&other);
    ASSERT_TRUE(LoadConnText(*conn, connText));
    auto* bus = new TBus(&other);
    ASSERT_TRUE(LoadConnText(*bus, busText));
    // An equal count shows that the bus read from text replaced the one made for the point: one
    // bus when alone, two beside "Шина1".
    EXPECT_EQ(busCount(other), busCount(s));
    EXPECT_EQ(bus->Name, k.expected);
    EXPECT_EQ(bus->Id, 10u);
    // The point was read before this bus existed, so it must lead to the bus that took the place
    // and not to the earlier one.
    EXPECT_EQ(static_cast<TConnBusPoint*>(conn->Point(1))->BusId(), bus->RuntimeId);
  }
}

TEST(ConnectionStorage, LineErrorsAreReportedOnce) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  // This label must be gone after the load, whatever the label lines of the text do.
  c->SetUserText("kept", 0);
  QStringList errors;
  // Six lines hold one error each: an extra word in the head, an unknown label word, a position
  // with one number, an unknown pen word, a missing layer and an unknown line.
  ASSERT_TRUE(LoadConnText(*c,
                           "conn id 4 bogus\nbegin\n"
                           "label text \"good\" right\n"
                           "label text \"new\" sideways show\n"
                           "label text \"second\" pos 1\n"
                           "style solid wobble width 3 dotsize 2\n"
                           "layer id 99\n"
                           "nonsense\n"
                           "end\n",
                           &errors));
  // The id stands before the bad word in the head line and is still taken.
  EXPECT_EQ(c->Id, 4u);
  // The reset dropped the old label; the lines with errors left the one
  // read before them.
  ASSERT_NE(c->Label, nullptr);
  EXPECT_EQ(c->Label->Text.GetUtf8(), "good");
  EXPECT_EQ(c->Label->Alignment, 1);
  // The line with "sideways" also says "show", but a label line with an error changes nothing, not
  // even the flag.
  EXPECT_FALSE(c->Flags & cfLabelShown);
  // Words before and after the unknown pen word are taken.
  EXPECT_EQ(c->Style.Pen.Width, 3);
  EXPECT_EQ(c->Style.DotSize, 2);
  // Layer 99 does not exist in the subsystem, so the connection ends on the default layer.
  EXPECT_EQ(c->LayerId, s.DefaultLayerId());
  ASSERT_EQ(errors.size(), 6) << errors.join("\n").toStdString();
  EXPECT_TRUE(errors[0].contains("Ошибка синтаксиса: \"conn id 4 bogus\""));
  EXPECT_TRUE(errors[1].contains("sideways"));
  EXPECT_TRUE(errors[4].contains("слой 99"));
}

TEST(ConnectionStorage, StyleReferences) {
  TMacroBlock s(nullptr, "S", false);
  // The holder is returned by reference and shared, so styles left by others are removed before
  // this test adds its own.
  TLineStyleHolder& styles = SchemeLineStyles();
  styles.Clear();
  TConnectionStyle thick;
  thick.Pen.Width = 4;
  thick.DotSize = 9;
  styles.AddStyle("Толстая", &thick);
  // The id is fixed because the linked form of the text refers to the style by id, not by name.
  styles.Item(0)->Id = 6;

  // A named style, then arrows taken off.
  auto* c = new TPlainConnection(&s);
  // The words after the name override single values of the style: the width 4 comes from the
  // style, the arrow sizes from the line.
  ASSERT_TRUE(LoadConnText(*c, "conn\nbegin\nstyle name \"Толстая\" arrow 0 0\nend\n", nullptr,
                           &styles));
  EXPECT_EQ(c->Style.Pen.Width, 4);
  EXPECT_EQ(c->Style.ArrowLength, 0);
  // Naming a style copies its values and makes no link, so the link id stays 0.
  EXPECT_EQ(c->LinkStyleId, 0u);

  // Linked: written with two blanks and the id, read back linked.
  c->LinkStyleId = 6;
  c->Flags |= cfLinkStyle;
  const std::string text = SavedText(*c, true);
  EXPECT_NE(text.find("  style  linkstyle 6\r\n"), std::string::npos) << text;
  auto* back = new TPlainConnection(&s);
  ASSERT_TRUE(LoadConnText(*back, text, nullptr, &styles));
  EXPECT_EQ(back->LinkStyleId, 6u);
  EXPECT_TRUE(back->Flags & cfLinkStyle);
  // The text held nothing but the link, so the dot size 9 must come from the style with id 6 in
  // the holder.
  EXPECT_EQ(back->Style.DotSize, 9);

  // Not linked but equal to a style: its name.
  auto* same = new TPlainConnection(&s);
  // The values are copied without a link; the writer has to find the name by comparing them with
  // the holder's styles.
  same->Style.Assign(thick);
  EXPECT_NE(SavedText(*same, true).find("style name \"Толстая\"\r\n"), std::string::npos);

  QStringList errors;
  auto* missing = new TPlainConnection(&s);
  LoadConnText(*missing, "conn\nbegin\nstyle name \"Нет\" dotsize 3\nend\n", &errors, &styles);
  // The unknown name is reported, yet the rest of the line is read, so the dot size 3 is set.
  EXPECT_EQ(missing->Style.DotSize, 3);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].toStdString(), ": стиль \"Нет\" не определен");
  // The shared holder is left empty for the tests that run after this one.
  styles.Clear();
}

TEST(ConnectionStorage, EndOfTextInsideASection) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  // A section cut off ends the connection with what it read; the body
  // itself cut off answers false.
  EXPECT_TRUE(LoadConnText(*c, "conn\nbegin\npoints\nbegin\nid 0 pos 1 1\nid 1 pos 2 2\n"));
  EXPECT_EQ(c->PointCount(), 2);
  auto* d = new TPlainConnection(&s);
  // Here the text ends in the connection's own body, outside any inner section, and the missing
  // "end" makes the read fail.
  EXPECT_FALSE(LoadConnText(*d, "conn\nbegin\nlayer id 0\n"));
}

TEST(ConnectionStorage, NegativeIdTextGivesTheUnsignedId) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  ASSERT_TRUE(LoadConnText(*c, "conn id -5\nbegin\nend\n"));
  // The id wraps around modulo 2^32: 4294967296 - 5 = 4294967291, or 0xFFFFFFFB.
  EXPECT_EQ(c->Id, 0xFFFFFFFBu);
  // The first 18 characters are "conn id " and ten digits; the id is written unsigned, not as -5.
  EXPECT_EQ(SavedText(*c).substr(0, 18), "conn id 4294967291");
}

TEST(ConnectionStorage, BinaryRoundTripsEveryKind) {
  TMacroBlock s(nullptr, "S", false);
  TPlainConnection* c = FullConnection(s);
  auto* bus = new TBus(&s);
  // The bus brings the two point kinds the full connection lacks, so free, block, bus and
  // bus-block points are covered between them.
  bus->AddPoint(std::make_unique<TConnBusBlockPoint>(1, 2, "P", "port"));
  bus->AddPoint(std::make_unique<TConnBusPoint>(3, 4, c->RuntimeId, "ch"));
  bus->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  for (TPlainConnection* original : {c, static_cast<TPlainConnection*>(bus)}) {
    std::string bytes = SavedBin(*original);
    // The copies have no parent subsystem, so no other connection can hold the stored runtime id
    // and it is kept. The comparison of all bytes below relies on that.
    TPlainConnection* back = original->GetKind() == cnkBus ? new TBus(nullptr) : new TPlainConnection(nullptr);
    TTestSource source(bytes);
    ASSERT_TRUE(LoadBin(*back, &source.io, false, nullptr, nullptr));
    // The load must consume the connection exactly, with nothing left unread.
    EXPECT_EQ(source.io.GetPosition(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(back->RuntimeId, original->RuntimeId);
    EXPECT_EQ(back->Id, original->Id);
    EXPECT_EQ(SavedBin(*back), bytes);
    EXPECT_EQ(back->Label != nullptr, original->Label != nullptr);
    if (back->Label) {
      // A label comes back with segment index -1 after a load.
      EXPECT_EQ(back->Label->SegmentIndex, -1);
    }
    // Every shorter input fails.
    for (size_t n = 0; n < bytes.size(); n += 3) {
      std::string cut = bytes.substr(0, n);
      TTestSource shorter(cut);
      // A fresh object is used for each cut, so that what a failed load left behind cannot affect
      // the next one.
      std::unique_ptr<TPlainConnection> probe(original->GetKind() == cnkBus ? new TBus(nullptr)
                                                                        : new TPlainConnection(nullptr));
      EXPECT_FALSE(LoadBin(*probe, &shorter.io, false, nullptr, nullptr)) << n;
    }
    // Without a parent nothing else owns the copy, so the test deletes it.
    delete back;
  }
}

TEST(ConnectionStorage, AppearanceIsThirteenBytes) {
  TConnectionStyle style;
  style.Pen.Color = 0x00112233;
  style.Pen.Width = 2;
  style.Pen.Style = 1;
  style.ArrowLength = 10;
  style.ArrowWidth = 3;
  style.DotSize = 5;
  TTestSink sink;
  ASSERT_TRUE(style.Save(&sink.io));
  // Four bytes of colour and four of width, low byte first, then one byte each for the pen style
  // and the width-scaling flag (both 1 here), the arrow length 10, the arrow width 3 and the dot
  // size 5: 4 + 4 + 5 = 13.
  EXPECT_EQ(sink.Bytes(), std::string("\x33\x22\x11\x00\x02\x00\x00\x00\x01\x01\x0A\x03\x05", 13));
  // The constant must follow the layout that Save writes.
  EXPECT_EQ(kConnectionStyleBinarySize, 13);
}

namespace {

// The bytes of a plain connection with two points and one segment whose
// fields after the points the test replaces.
std::string ConnBytes(int32_t transLength, uint8_t segmentKind, int32_t end2, int32_t pointCount) {
  TTestSink sink;
  TBaseIO* io = &sink.io;
  // The record starts with the runtime id, the id and the length of the translation id, in this
  // order.
  IOWriteInt(io, 0);
  IOWriteDWord(io, 1);
  IOWriteInt(io, transLength);
  // At most four bytes are written for the translation id. A length of 65537 therefore claims more
  // than the stream holds, and -1 adds no bytes.
  for (int32_t i = 0; i < transLength && i < 4; ++i) IOWriteByte(io, 'a');
  IOWriteInt(io, 0);
  TConnectionStyle().Save(io);
  IOWriteDWord(io, 0);
  IOWriteInt(io, 0);  // no parameters
  IOWriteInt(io, pointCount);
  // Two free points are written whatever `pointCount` claims, so a wrong count disagrees with the
  // data that follows it.
  for (int32_t i = 0; i < 2; ++i) {
    IOWriteByte(io, 0);
    IOWriteInt(io, i);
    IOWriteInt(io, i);
    IOWriteByte(io, 0);
  }
  // The one segment runs from point 0 to `end2`; with two points the valid indexes are 0 and 1.
  IOWriteInt(io, 1);
  IOWriteByte(io, segmentKind);
  IOWriteInt(io, 0);
  IOWriteInt(io, end2);
  IOWriteInt(io, 0);  // classes
  IOWriteByte(io, 0);  // no label
  IOWriteDWord(io, 0);
  return sink.Bytes();
}

}  // namespace

TEST(ConnectionStorage, BadBinaryInputFailsTheLoad) {
  // Each bad row differs from the good one in a single value, so a failure can be traced to that
  // value. An end of 2 is the first index past the two points, and 100000000 points cannot fit in
  // a stream this short.
  const struct {
    const char* what;
    int32_t transLength;
    uint8_t segmentKind;
    int32_t end2;
    int32_t pointCount;
    bool loads;
  } cases[] = {
      {"good", 0, 0, 1, 2, true},
      {"transid too long", 65537, 0, 1, 2, false},
      {"negative transid", -1, 0, 1, 2, false},
      {"segment kind 2", 0, 2, 1, 2, false},
      {"segment end beyond the points", 0, 0, 2, 2, false},
      {"negative segment end", 0, 0, -1, 2, false},
      {"point count beyond the stream", 0, 0, 1, 100000000, false},
      {"negative point count", 0, 0, 1, -1, false},
  };
  for (const auto& k : cases) {
    std::string bytes = ConnBytes(k.transLength, k.segmentKind, k.end2, k.pointCount);
    TTestSource source(bytes);
    // The connection is local to the loop, so each row loads into an untouched object.
    TPlainConnection c(nullptr);
    EXPECT_EQ(LoadBin(c, &source.io, false, nullptr, nullptr), k.loads) << k.what;
    // Whatever was read, every segment names points of the connection.
    for (int32_t i = 0; i < c.SegmentCount(); ++i) {
      EXPECT_LT(c.Segment(i)->First, c.PointCount());
      EXPECT_LT(c.Segment(i)->Second, c.PointCount());
    }
  }
}

TEST(ConnectionStorage, SubstitutedEndsAndPaste) {
  TMacroBlock s(nullptr, "S", false);
  TBlock* a = NewModelBlock(&s, "A");
  TBlock* b = NewModelBlock(&s, "B");
  // Block A alone is selected, which decides which end is kept in the substituted form.
  a->SetSelected(1);
  auto* c = new TPlainConnection(&s);
  auto out = BlockEnd("A", "x", false);
  // The ends hold the block itself as well as its name, since being selected is a state of the
  // block.
  out->Block = a;
  out->X = 5;
  c->AddPoint(std::move(out));
  auto in = BlockEnd("B", "y", true);
  in->Block = b;
  in->X = 7;
  c->AddPoint(std::move(in));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  std::string bytes = SavedBin(*c, true);
  // The substituted form is longer because it carries the real end at B besides the free point put
  // in its place.
  EXPECT_GT(bytes.size(), SavedBin(*c, false).size());

  std::vector<TConnPastedEnd> pasted;
  TPlainConnection back(nullptr);
  TTestSource source(bytes);
  ASSERT_TRUE(LoadBin(back, &source.io, false, &pasted, nullptr));
  // The end at the selected block stays; the other becomes a free point.
  EXPECT_EQ(back.Point(0)->GetKind(), cpkBlock);
  EXPECT_EQ(back.Point(1)->GetKind(), cpkInternal);
  // The free point takes over the position of the end it replaces, so the line keeps its shape.
  EXPECT_EQ(back.Point(1)->GetPosition(false).x, 7);
  // The list gives whoever pastes what is needed to join the line again: the connection, the index
  // of the point and the real end at B.
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(pasted[0].Connection, &back);
  EXPECT_EQ(pasted[0].Index, 1);
  EXPECT_EQ(static_cast<TConnBlockPoint*>(pasted[0].Point.get())->BlockName, "B");
  // Without a paste list the real end is dropped.
  TPlainConnection plain(nullptr);
  TTestSource again(bytes);
  ASSERT_TRUE(LoadBin(plain, &again.io, false, nullptr, nullptr));
  // The stored real end still has to be read past without a list; the free point remains and the
  // count stays two.
  EXPECT_EQ(plain.PointCount(), 2);
}

TEST(ConnectionStorage, BinaryIdsInAnotherScheme) {
  TMacroBlock s(nullptr, "S", false);
  auto* c = new TPlainConnection(&s);
  // The id, the translation id and the layer get recognisable values, so the checks can tell a
  // kept value from a replaced one.
  c->Id = 77;
  LongUidFromHex(c->TransId, "05");
  c->LayerId = 12345;
  std::string bytes = SavedBin(*c);
  // Pasted into a subsystem that has the runtime id already and lacks the
  // layer: new runtime id, default layer, new id, no translation id.
  auto* target = new TPlainConnection(&s);
  target->RuntimeId = 50;
  TTestSource source(bytes);
  // The last argument points to a flag telling whether the data is a whole scheme. Here it is
  // false, so the ids are treated as those of a pasted piece.
  const bool whole = false;
  ASSERT_TRUE(LoadBin(*target, &source.io, true, nullptr, &whole));
  // The original is still in the subsystem and holds the stored runtime id, so the copy cannot
  // take it.
  EXPECT_NE(target->RuntimeId, c->RuntimeId);
  EXPECT_EQ(target->LayerId, s.DefaultLayerId());
  EXPECT_NE(target->Id, 77u);
  EXPECT_EQ(LongUidLength(target->TransId), 0);
  // A whole scheme keeps them.
  TPlainConnection kept(nullptr);
  TTestSource again(bytes);
  // The same bytes are read again with the flag set; the stored ids now survive, as references
  // elsewhere in a scheme would need.
  const bool wholeScheme = true;
  ASSERT_TRUE(LoadBin(kept, &again.io, true, nullptr, &wholeScheme));
  EXPECT_EQ(kept.Id, 77u);
  EXPECT_EQ(LongUidToHex(kept.TransId), "05");
  EXPECT_EQ(kept.LayerId, 12345);
}

TEST(ConnectionStorage, BlankLabelIsNoLabel) {
  TPlainConnection c(nullptr);
  // The flag is set beforehand so that the last part can show it being cleared by a load.
  c.Flags |= cfLabelNoTranslate;
  c.SetUserText(" \t\n ", 0);
  // Text made of blanks, tabs and line breaks counts as empty, so no label is made.
  EXPECT_EQ(c.Label, nullptr);
  c.SetUserText("  x \n", 0);
  ASSERT_NE(c.Label, nullptr);
  // Blanks and line breaks around the text are cut off.
  EXPECT_EQ(c.Label->Text.GetUtf8(), "x");
  // Stored with an empty text, the label reads back as none, with the
  // not-translated flag cleared as for a connection stored without one.
  c.Label->SetText("");
  std::string bytes = SavedBin(c);
  TPlainConnection back(nullptr);
  TTestSource source(bytes);
  ASSERT_TRUE(LoadBin(back, &source.io, false, nullptr, nullptr));
  EXPECT_EQ(back.Label, nullptr);
  EXPECT_FALSE(back.Flags & cfLabelNoTranslate);
  // The former text "x" must not turn up in the bytes once the label is gone.
  EXPECT_EQ(SavedBin(back).find('x'), std::string::npos);
}
