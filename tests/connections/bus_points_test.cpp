/*
 * Tests how ends on buses and port blocks are bound, and how buses joined through a port act as
 * one. Connections are built by hand from points that carry ids and names; compiling the links
 * resolves these to buses, channels, fields and ports, and the checks read the result from both
 * sides. The linked bus tests add a shared list over the joined buses, which has to be built after
 * compiling and freed before the buses go. Further tests cover the data transfer built from such
 * links, the merging of channels, and the feedback drawn while a bus is shifted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_drawing.h"
#include "connections/conn_end_points.h"
#include "connections/data_transfer.h"
#include "connections/linked_buses.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// With dir 0 the variable keeps the direction it was made with, which is enough for channels and
// fields; variables of blocks pass 'I' or 'O'. The result is a raw pointer for the caller to hand
// on.
TVar* PointTestVar(char letter, const std::string& name, uint8_t dir = 0) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, true);
  var->Name.SetUtf8(name);
  if (dir) var->SetDirLetter(dir);
  return var;
}

// A channel "a" holding a structure with a double field "b".
TVar* StructChannel() {
  auto* s = new TStructVar("a", "Pair", 0);
  s->InsertField(-1, PointTestVar('D', "b"));
  return s;
}

// The connection owns the point, and the pointer returned stays good when Points grows, because
// the vector moves the unique_ptr and not the point. The path may name a channel, as "a", or a
// field in it, as "a.b".
TConnBusPoint* AddBusPoint(TPlainConnection& c, TBus& bus, const std::string& path, bool input,
                           int32_t x = 0, int32_t y = 0) {
  auto p = std::make_unique<TConnBusPoint>(x, y, bus.RuntimeId, path);
  if (input) p->Flags |= cpfInput;
  TConnBusPoint* raw = p.get();
  c.Points.push_back(std::move(p));
  return raw;
}

// An end on a whole channel targets the channel variable with an empty path, while "a.b" has the
// same channel index 0 but targets the field. An unknown channel leaves the index at -1 and still
// keeps the bus.
TEST(BusPoints, AttachResolvesTheChannelAndTheFieldPath) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  bus->Name = "Main";
  bus->AddChannel(StructChannel());
  auto* c = new TPlainConnection(&s);
  TConnBusPoint* field = AddBusPoint(*c, *bus, "a.b", true);
  TConnBusPoint* whole = AddBusPoint(*c, *bus, "a", false);
  TConnBusPoint* missing = AddBusPoint(*c, *bus, "zz.b", true);
  c->CompileLinks(false);

  EXPECT_EQ(field->Bus, bus);
  EXPECT_EQ(field->ChannelIndex, 0);
  EXPECT_EQ(field->ChannelConnector.Target, bus->ResolveChannelPath("a.b"));
  ASSERT_NE(field->ChannelConnector.Target, nullptr);
  EXPECT_EQ(field->ChannelConnector.Target->NameUtf8(), "b");
  EXPECT_EQ(field->GetVarTypeText(), "D");
  EXPECT_EQ(whole->ChannelConnector.Target, bus->ChannelVar(0));
  EXPECT_EQ(whole->ChannelConnector.PathLength, 0);
  EXPECT_EQ(whole->ChannelConnector.Mode, VarPathFixed);
  EXPECT_EQ(whole->GetVarTypeText(), bus->TypeSignature(0, nullptr));
  EXPECT_EQ(whole->GetStructTypeName(), "Pair");
  EXPECT_EQ(missing->ChannelIndex, -1);
  EXPECT_TRUE(missing->ShowsMissingTarget());
  EXPECT_FALSE(field->ShowsMissingTarget());

  TTestTextReader errors("");
  EXPECT_TRUE(field->Check(&errors.reader, c, 0, "S"));
  EXPECT_TRUE(errors.Errors().isEmpty());
  // A missing channel is reported, yet Check still returns true. The reader collects messages over
  // all these calls, so the count of 1 comes from this call alone and must stay 1 after the lost
  // end below.
  EXPECT_TRUE(missing->Check(&errors.reader, c, 2, "S"));
  ASSERT_EQ(errors.Errors().size(), 1);
  EXPECT_TRUE(errors.Errors()[0].contains("zz.b")) << errors.Errors()[0].toStdString();
  EXPECT_TRUE(errors.Errors()[0].contains("Main"));

  // A point naming no bus: no message, still true.
  auto* lost = AddBusPoint(*c, *bus, "a", true);
  lost->SetBusId(999);
  // This end was added after the links were compiled, so it is attached by hand; 3 is its index in
  // the connection.
  lost->Attach(&s, c->RuntimeId, c, 3, nullptr);
  EXPECT_EQ(lost->Bus, nullptr);
  EXPECT_TRUE(lost->Check(&errors.reader, c, 3, "S"));
  EXPECT_EQ(errors.Errors().size(), 1);
}

TEST(BusPoints, ArrowGapIsHalfTheDrawnBusWidth) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  bus->Style.Pen.Width = 4;
  bus->Style.Pen.ScaleWidth = true;
  bus->AddChannel(PointTestVar('D', "x"));
  auto* c = new TPlainConnection(&s);
  TConnBusPoint* in = AddBusPoint(*c, *bus, "x", true);
  TConnBusPoint* out = AddBusPoint(*c, *bus, "x", false);
  c->CompileLinks(false);
  struct Case {
    TConnBusPoint* point;
    double zoom;
    int16_t gap;
  };
  // The gap is width times zoom, halved: 4 * 2.0 / 2 = 4 and 4 * 0.5 / 2 = 1. An end without the
  // input flag gets -1, meaning no gap.
  for (const Case& k : {Case{in, 1.0, 2}, Case{in, 2.0, 4}, Case{in, 0.5, 1}, Case{out, 1.0, -1}}) {
    k.point->UpdateArrowGap(k.zoom);
    EXPECT_EQ(k.point->GetArrowGap(), k.gap) << k.zoom;
  }
  // Without its bus the end has no width to work from, so even an input end goes back to -1.
  in->Detach();
  in->UpdateArrowGap(1.0);
  EXPECT_EQ(in->GetArrowGap(), -1);
}

TEST(BusPoints, AutomaticLabelLeavesTheBusOnTheSideOfTheLine) {
  TMacroBlock s(nullptr, "S", false);
  auto* bus = new TBus(&s);
  bus->Style.Pen.Width = 4;  // a = 2
  bus->AddChannel(PointTestVar('D', "x"));
  struct Case {
    TPoint other;
    bool useWidth;  // dx depends on the label width
    bool useHeight;
    int32_t dx, dy;  // the parts beside width and height
  };
  const Case cases[] = {
      {{50, 40}, false, false, 5, 7},     // straight down: right of the line, below the bus
      {{50, -40}, false, true, 5, -7},    // up: dy = -height - a - 5
      {{90, 0}, false, true, 7, -5},      // to the right: dx = a + 5, dy = -height - 5
      {{10, 0}, true, true, -7, -5},      // to the left: dx = -width - a - 5
  };
  // Each case gets its own connection on the same bus, with the end at (50, 0) and the far point
  // deciding the direction. The label size is taken off only on the axis where the label lies left
  // of or above the end, since the offset is to its top left corner.
  for (const Case& k : cases) {
    auto* c = new TPlainConnection(&s);
    TConnBusPoint* p = AddBusPoint(*c, *bus, "x", true, 50, 0);
    c->Points.push_back(std::make_unique<TConnInternalPoint>(k.other.x, k.other.y));
    c->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    c->CompileLinks(false);
    p->AutoPlaceLabel(c, 0);
    const QFontMetrics metrics(s.VarNameFont);
    const int32_t width = metrics.horizontalAdvance(p->GetLabelText());
    const int32_t height = metrics.height();
    EXPECT_EQ(p->LabelDX, k.dx - (k.useWidth ? width : 0)) << k.other.x << "," << k.other.y;
    EXPECT_EQ(p->LabelDY, k.dy - (k.useHeight ? height : 0)) << k.other.x << "," << k.other.y;
  }
}

// The bus has three ends: one on a port block beside it, one on port P inside subsystem S, and one
// on a port name S does not have. The inner port records the bus in OuterLinks, whereas a port in
// the same subsystem as the bus records it in ConnList.
TEST(BusPortPoints, PortBlockSubsystemAndRegistering) {
  TMacroBlock root(nullptr, "", false);
  auto* plainPort = new TBusPortBlock(&root, "Q");
  auto* sub = new TMacroBlock(&root, "S", false);
  auto* inner = new TBusPortBlock(sub, "P");
  EXPECT_EQ(sub->BusPortBlockByName("P"), inner);

  auto* bus = new TBus(&root);
  auto atPlain = std::make_unique<TConnBusBlockPoint>(0, 0, "Q", "");
  atPlain->Flags &= ~static_cast<uint32_t>(cpfInput);  // an output, by its flag
  TConnBusBlockPoint* pq = atPlain.get();
  bus->Points.push_back(std::move(atPlain));
  bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
  // The raw pointer is taken after the push, as the bus now owns the end; later pushes do not
  // invalidate it.
  auto* pp = static_cast<TConnBusBlockPoint*>(bus->Points.back().get());
  bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "Nope"));
  auto* pn = static_cast<TConnBusBlockPoint*>(bus->Points.back().get());
  root.CompileAllLinks();

  EXPECT_EQ(pq->VarName, "Q");  // takes the port block's name
  EXPECT_EQ(pq->SubsystemPort, nullptr);
  ASSERT_EQ(plainPort->ConnList.Count(), 1);
  EXPECT_EQ(plainPort->ConnList.At(0).Direction(), 1);  // an input link whatever the flag
  EXPECT_EQ(pp->SubsystemPort, inner);
  EXPECT_FALSE(pp->ShowsMissingTarget());
  EXPECT_TRUE(pn->ShowsMissingTarget());  // the subsystem has no such port
  // The block part and the port part are judged apart: S was found, so the end is bound, even
  // though its port is missing.
  EXPECT_TRUE(pn->IsBound());
  ASSERT_EQ(inner->OuterLinks.Count(), 1);
  EXPECT_EQ(inner->OuterLinks.At(0).Connection, bus);
  EXPECT_EQ(inner->OuterLinks.At(0).Direction(), 2);
  EXPECT_EQ(inner->OuterLinks.At(0).Link(), pp);

  // Compiling again rebuilds the outer list instead of adding to it.
  root.CompileAllLinks();
  EXPECT_EQ(inner->OuterLinks.Count(), 1);

  // A missing block: the message, and false.
  auto* lost = new TConnBusBlockPoint(0, 0, "Gone", "");
  // This end is never put into the bus, so it needs an owner of its own here.
  std::unique_ptr<TConnBusBlockPoint> owned(lost);
  lost->Attach(&root, bus->RuntimeId, bus, 0, nullptr);
  TTestTextReader errors("");
  // Here Check returns false, unlike for a missing channel on a bus that exists. The end still
  // takes the block's name as its VarName.
  EXPECT_FALSE(lost->Check(&errors.reader, bus, 0, "Root"));
  EXPECT_EQ(lost->VarName, "Gone");
  ASSERT_EQ(errors.Errors().size(), 1);
  EXPECT_TRUE(errors.Errors()[0].contains("Gone"));
}

// Root: block A feeds bus R's channel x; R enters subsystem S at port P;
// inside, buses I1 and I2 attach to the port block P; I1's channel x feeds
// block D.
struct TLinkedBusScheme {
  TLinkedBusScheme() {
    a = new TBlock(&root, "A");
    a->AddVar(PointTestVar('D', "y", 'O'));
    sub = new TMacroBlock(&root, "S", false);
    port = new TBusPortBlock(sub, "P");
    d = new TBlock(sub, "D");
    d->AddVar(PointTestVar('D', "u", 'I'));
    outer = new TBus(&root);
    outer->AddChannel(PointTestVar('D', "x"));
    // Seen from outside, the end names the subsystem and then the port; the inner buses name the
    // port block itself and leave the second name empty.
    outer->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
    outer->Points.push_back(std::make_unique<TConnInternalPoint>(0, 40));
    outer->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    for (TBus** inner : {&inner1, &inner2}) {
      *inner = new TBus(sub);
      (*inner)->AddChannel(PointTestVar('D', "x"));
      (*inner)->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
    }
    feed = new TPlainConnection(&root);
    feed->Points.push_back(BlockEnd("A", "y", false));
    AddBusPoint(*feed, *outer, "x", true);
    take = new TPlainConnection(sub);
    AddBusPoint(*take, *inner1, "x", false);
    take->Points.push_back(BlockEnd("D", "u", true));
    // The deep form is used because half of the ends lie inside S. It comes before the tree is
    // built, since buses are joined through their bound port ends.
    root.CompileAllLinksDeep();
    root.BuildBusLinksTree();
  }
  // The destructor body runs before root is destroyed, so the buses whose pointers are cleared
  // still exist. A test may have cleared the tree already, so a second call has to be harmless.
  ~TLinkedBusScheme() { root.ClearBusLinksTree(); }

  TMacroBlock root{nullptr, "", false};
  TBlock* a = nullptr;
  TMacroBlock* sub = nullptr;
  TBusPortBlock* port = nullptr;
  TBlock* d = nullptr;
  TBus* outer = nullptr;
  TBus* inner1 = nullptr;
  TBus* inner2 = nullptr;
  TPlainConnection* feed = nullptr;
  TPlainConnection* take = nullptr;
};

TEST(LinkedBuses, BusesJoinedThroughAPortShareOneList) {
  TLinkedBusScheme f;
  ASSERT_NE(f.outer->LinkedBuses, nullptr);
  EXPECT_EQ(f.outer->LinkedBuses, f.inner1->LinkedBuses);
  EXPECT_EQ(f.outer->LinkedBuses, f.inner2->LinkedBuses);
  EXPECT_EQ(f.outer->LinkedBuses->Count(), 3);
  EXPECT_EQ(f.port->ConnList.Count(), 2);
  EXPECT_EQ(f.port->OuterLinks.Count(), 1);

  // Enumeration visits every linked bus; the first that answers 0 wins.
  std::vector<TBus*> seen;
  // The callback returns nonzero to go on and 0 to stop. It captures nothing, so the vector
  // reaches it through the user pointer.
  auto record = [](TBus* bus, void* user) {
    static_cast<std::vector<TBus*>*>(user)->push_back(bus);
    return 1;
  };
  EXPECT_EQ(f.outer->EnumLinkedBuses(record, &seen), nullptr);
  EXPECT_EQ(seen.size(), 3u);
  auto stop = [](TBus*, void*) { return 0; };
  // The walk starts at the head of the shared list, not at the bus that was asked, so inner2
  // returns Buses[0].
  EXPECT_EQ(f.inner2->EnumLinkedBuses(stop, nullptr), f.inner2->LinkedBuses->Buses[0]);
  EXPECT_EQ(f.inner2->EnumLinkedBuses(nullptr, nullptr), nullptr);

  // Counting over the other buses: I1 takes x, A feeds R.x.
  int32_t feeding = 0, taking = 0;
  // The bus asked is left out of the count: A feeds outer itself, so feeding is 0, and the one
  // taking link is on I1.
  f.outer->CountLinkedChannelLinks(0, feeding, taking);
  EXPECT_EQ(feeding, 0);
  EXPECT_EQ(taking, 1);
  EXPECT_TRUE(f.inner2->ChannelFedAnywhere(0));

  // Freeing the list clears every member's pointer.
  f.root.ClearBusLinksTree();
  EXPECT_EQ(f.inner1->LinkedBuses, nullptr);
  // inner2 has no feeding link of its own; it counted as fed only through the list, so the answer
  // changes once the list is gone.
  EXPECT_FALSE(f.inner2->ChannelFedAnywhere(0));
}

TEST(LinkedBuses, NoListWithoutPortsOrForOneBus) {
  TMacroBlock root(nullptr, "", false);
  auto* lone = new TBus(&root);
  lone->UpdateLinkedBusList(true);
  EXPECT_EQ(lone->LinkedBuses, nullptr);
  auto once = [](TBus*, void*) { return 0; };
  auto never = [](TBus*, void*) { return 1; };
  // With no list the bus is visited alone, so the result is the bus itself or null, depending on
  // the callback.
  EXPECT_EQ(lone->EnumLinkedBuses(once, nullptr), lone);
  EXPECT_EQ(lone->EnumLinkedBuses(never, nullptr), nullptr);

  // At a port block no other bus uses: a list of one is not kept.
  new TBusPortBlock(&root, "P");
  lone->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
  root.CompileAllLinks();
  lone->UpdateLinkedBusList(true);
  EXPECT_EQ(lone->LinkedBuses, nullptr);
}

// A feeds one end on the outer bus, but the transfer needs one direct entry for each of the three
// joined channels, and a follow-on entry beside each.
TEST(LinkedBuses, AFeedingPointServesTheChannelOfEveryLinkedBus) {
  TLinkedBusScheme f;
  TDataTransferBlock item;
  f.feed->BuildTransfer(item);
  ASSERT_FALSE(item.IsEmpty());
  EXPECT_EQ(item.EntryCount(tsDirect), 3);
  EXPECT_EQ(item.EntryCount(tsFollowOn), 3);
  std::vector<void*> targets;
  // The first slot of a direct entry is the destination address. The addresses are gathered and
  // searched because the order of the linked buses is not part of what is tested.
  for (int32_t i = 0; i < 3; ++i) targets.push_back(item.Entry(tsDirect, i)[0]);
  for (TBus* bus : {f.outer, f.inner1, f.inner2})
    EXPECT_NE(std::find(targets.begin(), targets.end(), bus->ChannelValue(0)), targets.end());
  // Only I1's channel has a taking connection.
  int32_t nonEmpty = 0;
  for (int32_t i = 0; i < 3; ++i)
    nonEmpty += static_cast<TDataTransferArray*>(item.Entry(tsFollowOn, i)[0])->Count();
  // Follow-on lists exist for all three buses, even where they are empty; the sum over them is 1
  // because just one connection takes x.
  EXPECT_EQ(nonEmpty, 1);

  // A destination on a field gets a bus copy instead.
  auto* structBus = new TBus(&f.root);
  structBus->AddChannel(StructChannel());
  auto* feedField = new TPlainConnection(&f.root);
  feedField->Points.push_back(BlockEnd("A", "y", false));
  AddBusPoint(*feedField, *structBus, "a.b", true);
  // The bus is compiled before the connection that ends on it. This bus was made after the tree
  // was built, so it is in no shared list and gives a single entry.
  structBus->CompileLinks(false);
  feedField->CompileLinks(false);
  TDataTransferBlock fieldItem;
  feedField->BuildTransfer(fieldItem);
  EXPECT_EQ(fieldItem.EntryCount(tsBus), 1);
  EXPECT_EQ(fieldItem.EntryCount(tsDirect), 0);

  // A field the channel lacks takes no part in the transfer.
  auto* feedLost = new TPlainConnection(&f.root);
  feedLost->Points.push_back(BlockEnd("A", "y", false));
  AddBusPoint(*feedLost, *structBus, "a.zz", true);
  // The channel "a" exists here and only the field is missing, which is still enough to keep the
  // end out of each kind of entry.
  feedLost->CompileLinks(false);
  TDataTransferBlock lostItem;
  feedLost->BuildTransfer(lostItem);
  EXPECT_EQ(lostItem.EntryCount(tsBus) + lostItem.EntryCount(tsDirect) +
                lostItem.EntryCount(tsTyped) + lostItem.EntryCount(tsFollowOn),
            0);
}

// Both buses have an "a", one of type D and one of type I. Merging keeps the D one as "a", renames
// the other to "a1", and gives both buses the same four channels in the same order.
TEST(LinkedBuses, SyncChannelsMergesByNameAndRenamesClashingTypes) {
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  new TBusPortBlock(sub, "P");
  auto* bus1 = new TBus(&root);
  bus1->AddChannel(PointTestVar('D', "a"));
  bus1->AddChannel(PointTestVar('D', "b"));
  bus1->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "S", "P"));
  auto* bus2 = new TBus(sub);
  bus2->AddChannel(PointTestVar('I', "a"));
  bus2->AddChannel(PointTestVar('D', "c"));
  bus2->Points.push_back(std::make_unique<TConnBusBlockPoint>(0, 0, "P", ""));
  auto* user = new TPlainConnection(sub);
  TConnBusPoint* onA = AddBusPoint(*user, *bus2, "a", false);
  TConnBusPoint* onC = AddBusPoint(*user, *bus2, "c", true);
  root.CompileAllLinksDeep();

  // The list is made here by hand, not by the tree, so the test also frees it itself at the end.
  bus1->UpdateLinkedBusList(true);
  ASSERT_NE(bus1->LinkedBuses, nullptr);
  EXPECT_FALSE(bus1->LinkedBuses->ChannelsInStep());
  bus1->LinkedBuses->SyncChannels();
  EXPECT_TRUE(bus1->LinkedBuses->ChannelsInStep());
  for (TBus* bus : {bus1, bus2}) {
    std::vector<std::string> names;
    bus->ListChannelNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a1", "c"}));
    EXPECT_EQ(bus->TypeSignature(0, nullptr), "D");
    EXPECT_EQ(bus->TypeSignature(2, nullptr), "I");
  }
  EXPECT_EQ(onA->VarName, "a1");
  // The end was on index 0 of bus2 and has to follow its channel to index 2; staying at 0 would
  // silently put it on the D channel. The link count below checks the same from the channel's
  // side.
  EXPECT_EQ(onA->ChannelIndex, 2);
  EXPECT_EQ(onC->VarName, "c");
  int32_t feeding = 0, taking = 0;
  bus2->CountChannelLinks(2, feeding, taking);
  EXPECT_EQ(taking, 1);
  bus1->FreeLinkedBusList();
  EXPECT_EQ(bus2->LinkedBuses, nullptr);
}

// Reports its own destruction through the flag, so the flag has to outlive the object.
class TDeleteWatchStruct : public TStructVar {
 public:
  explicit TDeleteWatchStruct(bool* gone) : TStructVar("v", "", 0), gone_(gone) {}
  ~TDeleteWatchStruct() override { *gone_ = true; }

 private:
  bool* gone_;
};

TEST(BusPortBlock, KeepsNoVariablesAndIsListedUnused) {
  TMacroBlock root(nullptr, "", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  auto* port = new TBusPortBlock(sub, "P1");
  EXPECT_EQ(port->GetKind(), bkBusPort);
  bool gone = false;
  // A port block takes ownership of the structure it is given and frees it at once. Without that
  // the caller's structure would leak, as no pointer to it is kept.
  port->SetVarStruct(new TDeleteWatchStruct(&gone), nullptr, nullptr, false);
  EXPECT_TRUE(gone);
  EXPECT_EQ(port->VarStruct, nullptr);

  root.CompileAllLinksDeep();
  EXPECT_EQ(sub->BusPortBlockByName("P1"), port);
  EXPECT_TRUE(sub->HasBusPorts());
  EXPECT_EQ(port->ConnList.Count(), 0);
  EXPECT_EQ(port->OuterLinks.Count(), 0);

  // Deleting the port must also take it off the subsystem's list, or the lookup by name would
  // return a dangling pointer.
  delete port;
  EXPECT_EQ(sub->BusPortBlockByName("P1"), nullptr);
  EXPECT_FALSE(sub->HasBusPorts());
  EXPECT_EQ(sub->BusPorts.Count, 0);
}

}  // namespace

namespace {

// Whether any pixel of row y between x0 and x1 differs.
bool RowChanged(const QImage& image, const QImage& blank, int32_t y, int32_t x0, int32_t x1) {
  // Both ends of the range are included, and y, x0 and x1 must lie inside the images.
  for (int32_t x = x0; x <= x1; ++x)
    if (image.pixel(x, y) != blank.pixel(x, y)) return true;
  return false;
}

QImage BusFeedbackImage() {
  // QImage memory is not initialised, so the fill is what makes two blank images comparable.
  QImage image(120, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

// A bus from (10, 10) to (110, 10) whose first segment point is a port
// end, and a connection from a free point at (60, 100) up to the bus at
// (60, 10); a second connection meets the bus on the port segment.
TEST(BusShiftFeedback, EndsOnTheBusFollowExceptOnPortSegments) {
  TMacroBlock root(nullptr, "", false);
  new TBusPortBlock(&root, "P");
  auto* bus = new TBus(&root);
  bus->Style.Pen.Width = 2;
  bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(10, 10, "P", ""));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(40, 10));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(110, 10));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  bus->Segments.push_back(std::make_unique<TConnLine>(1, 2));
  bus->AddChannel(PointTestVar('D', "x"));
  auto* free = new TPlainConnection(&root);
  AddBusPoint(*free, *bus, "x", true, 60, 10);
  free->Points.push_back(std::make_unique<TConnInternalPoint>(60, 100));
  free->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  auto* onPort = new TPlainConnection(&root);
  AddBusPoint(*onPort, *bus, "x", true, 20, 10);
  onPort->Points.push_back(std::make_unique<TConnInternalPoint>(20, 100));
  onPort->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  root.CompileAllLinks();

  EXPECT_TRUE(bus->PointOnPortSegment(TPoint{20, 10}));
  EXPECT_FALSE(bus->PointOnPortSegment(TPoint{60, 10}));

  // The free connection's end moves 20 to the right: the moved segment
  // crosses row 45 near x 72, the unmoved one at x 60.
  QImage image = BusFeedbackImage();
  // The copy stays white: QImage shares its data until one side is written, and the painter then
  // detaches the other.
  const QImage blank = image;
  {
    // The inner scope ends the painter before the image is read or compared.
    QPainter canvas(&image);
    DrawConnBusShiftFeedback(*free, 20, 0, &canvas, 0, 0, 1.0, *bus);
  }
  EXPECT_TRUE(RowChanged(image, blank, 45, 69, 75));
  {
    QPainter canvas(&image);
    // The same call with the same arguments has to restore the pixels, which is how the feedback
    // is removed while dragging.
    DrawConnBusShiftFeedback(*free, 20, 0, &canvas, 0, 0, 1.0, *bus);
  }
  EXPECT_EQ(image, blank);  // drawn twice: erased

  // The end on the port segment stays; a selected connection draws nothing.
  for (TPlainConnection* c : {onPort, free}) {
    // The free connection is selected only when its own turn comes, so the end on the port segment
    // is tested with nothing selected.
    if (c == free) free->SetSelected(1);
    QImage still = BusFeedbackImage();
    {
      QPainter canvas(&still);
      DrawConnBusShiftFeedback(*c, 20, 0, &canvas, 0, 0, 1.0, *bus);
    }
    if (c == onPort) {
      // Had the end moved from x 20 to 40, its line to (20, 100) would cross row 45 near x 32. The
      // range 25 to 38 covers that place and leaves out the unmoved line at x 20.
      EXPECT_FALSE(RowChanged(still, blank, 45, 25, 38));  // no shifted line
    } else {
      EXPECT_EQ(still, blank);
    }
  }
  free->SetSelected(2);

  // The bus's own feedback marks nothing it leaves behind.
  QImage whole = BusFeedbackImage();
  {
    QPainter canvas(&whole);
    bus->ShiftScaled(0, 20, &canvas, 0, 0, 1.0);
  }
  EXPECT_NE(whole, blank);
  // The mark is a working flag on the connections; one left set could make a later pass take that
  // connection as already visited.
  for (TConnection* c = root.FirstConn; c; c = c->Next) EXPECT_FALSE(c->Flags & cfVisitMark);
}

}  // namespace
