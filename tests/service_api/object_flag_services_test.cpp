// Block and connection flags as the public words give them, a connection's
// appearance and its alternative appearances, through the public header.

#include <gtest/gtest.h>

#include <cstddef>

#include "connections/conn_style.h"
#include "connections/conn_styles.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Checks the zpx calls that read and write block flags, connection flags and connection
// appearances by comparing the public values with the stored fields. A block's public bits are
// spread over two stored words, ModelFlags and Options, while a connection has one word; a few
// public bits are the inverse of the stored ones. Appearance records state their own size in
// servSize, which must be set before a call. Alternative appearances form a list on the
// connection, with AltIndex naming the one in effect and -1 meaning the base.
class TFlagModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Root must come first, because the other members are built with its address. The root pointer is
// withdrawn on exit so that service calls do not keep a pointer to a destroyed scheme.
struct TFlagScheme {
  TMacroBlock Root{nullptr, "", false};
  TBlock* Model = new TFlagModelBlock(&Root, "M");
  TMacroBlock* Sub = new TMacroBlock(&Root, "S", false);
  TBlock* In = new TInputBlock(Sub, "In");
  TPlainConnection* Conn = new TPlainConnection(&Root);
  TFlagScheme() { SetServiceRootSystem(&Root); }
  ~TFlagScheme() { SetServiceRootSystem(nullptr); }
};

TEST(ObjectFlagServices, BlockTypeCodes) {
  TFlagScheme s;
  EXPECT_EQ(zpxGetBlockType(s.Model), ZPX_OBJ_MODEL);
  EXPECT_EQ(zpxGetBlockType(s.Sub), ZPX_OBJ_SUBSYSTEM);
  EXPECT_EQ(zpxGetBlockType(s.In), ZPX_OBJ_INPUT);
  // A connection is a valid handle but not a block, and gives the same 0 as null.
  EXPECT_EQ(zpxGetBlockType(s.Conn), 0);
  EXPECT_EQ(zpxGetBlockType(nullptr), 0);
}

// Every writable bit: set alone it shows in the stored word it maps to,
// cleared alone it goes again, and no other public bit moves.
TEST(ObjectFlagServices, EachWritableBlockBitMapsToItsStoredBit) {
  struct TCase {
    int32_t bit;
    // Chooses the stored word: ModelFlags when true, Options when false.
    bool inModelFlags;
    uint32_t stored;
    // True when a set stored bit means a cleared public bit, as with boPositionFixed and
    // ZPX_BF_MOVABLE.
    bool inverted;
  };
  const TCase cases[] = {
      {ZPX_BF_CYCLE, true, bmCycle, false},
      {ZPX_BF_NAMEHIDDEN, false, boNameHidden, false},
      {ZPX_BF_SHOWANCHOR, false, boShowCross, false},
      {ZPX_BF_MODELDRAWS, true, bmDraw, false},
      {ZPX_BF_MOUSE, true, bmMouse, false},
      {ZPX_BF_PASS, true, bmPass, false},
      {ZPX_BF_SCALABLE, false, boSizeable, false},
      {ZPX_BF_WIDTHFIXED, true, bmLockW, false},
      {ZPX_BF_HEIGHTFIXED, true, bmLockH, false},
      {ZPX_BF_SETUP, true, bmSetup, false},
      {ZPX_BF_DBLCLKSETUP, true, bmAuto, false},
      {ZPX_BF_HINT, true, bmHint, false},
      {ZPX_BF_KEY, true, bmKey, false},
      {ZPX_BF_MOVABLE, false, boPositionFixed, true},
      {ZPX_BF_HIDDENBYMODEL, false, boHiddenByModel, false},
      {ZPX_BF_HIDDEN, false, boHidden, false},
  };
  for (const TCase& c : cases) {
    TFlagScheme s;
    TBlock* b = s.Model;
    // Some bits are already set on a new block. Comparing with the whole earlier word shows that
    // the tested bit changes and its neighbours do not.
    const int32_t before = zpxGetBlockFlags(b);
    zpxSetBlockFlags(b, c.bit, c.bit);
    // A reference, so the check after the second call sees the new value too.
    const TBlockFlagWord& word = c.inModelFlags ? b->ModelFlags : b->Options;
    EXPECT_EQ((word & c.stored) != 0, !c.inverted) << c.bit;
    EXPECT_EQ(zpxGetBlockFlags(b), before | c.bit) << c.bit;
    zpxSetBlockFlags(b, 0, c.bit);
    EXPECT_EQ((word & c.stored) != 0, c.inverted) << c.bit;
    EXPECT_EQ(zpxGetBlockFlags(b), before & ~c.bit) << c.bit;
  }
}

TEST(ObjectFlagServices, MovingIsForbiddenThroughTheInvertedBit) {
  TFlagScheme s;
  ASSERT_NE(zpxGetBlockFlags(s.Model) & ZPX_BF_MOVABLE, 0);
  zpxSetBlockFlags(s.Model, 0, ZPX_BF_MOVABLE);
  EXPECT_EQ(zpxGetBlockFlags(s.Model) & ZPX_BF_MOVABLE, 0);
  EXPECT_NE(s.Model->Options & boPositionFixed, 0u);
}

TEST(ObjectFlagServices, ReadOnlyAndUnmaskedBitsStay) {
  TFlagScheme s;
  s.Model->ModelFlags = bmCycle;
  const uint32_t options = s.Model->Options;
  // The value asks for two read-only bits and an unassigned one, and these must not appear. The
  // mask leaves out CYCLE and MOVABLE, so their zeros in the value must be ignored; otherwise
  // bmCycle would be lost and boPositionFixed set.
  zpxSetBlockFlags(s.Model, ZPX_BF_HASPICTURE | ZPX_BF_LINKDATA | 0x40000000, -1 & ~ZPX_BF_CYCLE & ~ZPX_BF_MOVABLE);
  EXPECT_EQ(zpxGetBlockFlags(s.Model) & (ZPX_BF_HASPICTURE | ZPX_BF_LINKDATA), 0);
  EXPECT_EQ(s.Model->ModelFlags, bmCycle);  // bit outside the mask kept
  EXPECT_EQ(s.Model->Options & boPositionFixed, options & boPositionFixed);
  zpxSetBlockFlags(s.Conn, 0, -1);  // a connection is no block: nothing happens
}

TEST(ObjectFlagServices, ConnectionBitsMapToTheFlagWord) {
  struct TCase {
    int32_t bit;
    uint32_t stored;
    bool inverted;
  };
  const TCase cases[] = {
      {ZPX_CF_ENABLED, cfOff, true},           {ZPX_CF_MOVABLE, cfFixPos, true},
      {ZPX_CF_HIDDENINCALC, cfHiddenInCalc, false}, {ZPX_CF_LABELSHOWN, cfLabelShown, false},
      {ZPX_CF_HIDDEN, cfHidden, false},        {ZPX_CF_ASKAPPEARANCE, cfAskAppearance, false},
  };
  for (const TCase& c : cases) {
    TFlagScheme s;
    // The visit mark has no public bit. It must not show in the public word and must survive each
    // write.
    s.Conn->Flags = cfVisitMark;
    EXPECT_EQ(zpxGetConnectionFlags(s.Conn), ZPX_CF_ENABLED | ZPX_CF_MOVABLE);
    // An inverted bit is stored by writing 0 under its mask: clearing ZPX_CF_ENABLED sets cfOff,
    // and setting it again clears cfOff.
    zpxSetConnectionFlags(s.Conn, c.inverted ? 0 : c.bit, c.bit);
    EXPECT_EQ(s.Conn->Flags, cfVisitMark | c.stored) << c.bit;
    zpxSetConnectionFlags(s.Conn, c.inverted ? c.bit : 0, c.bit);
    EXPECT_EQ(s.Conn->Flags, cfVisitMark) << c.bit;
  }
  EXPECT_EQ(zpxGetConnectionFlags(nullptr), 0);
}

ZPX_CONNAPPEARANCE Appearance(uint32_t color, int32_t width, int32_t style, int32_t dot) {
  ZPX_CONNAPPEARANCE a{};
  a.servSize = sizeof a;
  a.LineColor = color;
  a.LineWidth = width;
  a.LineStyle = style;
  a.ArrowLength = 12;
  a.ArrowWidth = 3;
  a.DotSize = dot;
  return a;
}

TEST(ConnAppearanceServices, ValuesAreKeptInTheirStoredRanges) {
  TFlagScheme s;
  struct TCase {
    int32_t style;
    int32_t dot;
    int32_t styleBack;
    int32_t dotBack;
  };
  // An unknown line style becomes 5, as for 7 and -1, while 6 is kept. The dot size is limited to
  // 0..255, so 300 gives 255 and -3 gives 0.
  const TCase cases[] = {{7, 300, 5, 255}, {6, 4, 6, 4}, {-1, -3, 5, 0}, {2, 255, 2, 255}};
  for (const TCase& c : cases) {
    ZPX_CONNAPPEARANCE in = Appearance(0x123456, 3, c.style, c.dot);
    zpxSetConnAppearance(s.Conn, &in);
    ZPX_CONNAPPEARANCE out{};
    out.servSize = sizeof out;
    zpxGetConnAppearance(s.Conn, &out);
    EXPECT_EQ(out.LineStyle, c.styleBack);
    EXPECT_EQ(out.DotSize, c.dotBack);
    EXPECT_EQ(out.LineColor, 0x123456u);
    EXPECT_EQ(out.LineWidth, 3);
    EXPECT_EQ(out.ArrowLength, 12);
    EXPECT_EQ(out.ArrowWidth, 3);
  }
  // The stored colour keeps red in its low byte.
  EXPECT_EQ(s.Conn->Style.Pen.Color, 0x563412u);
}

TEST(ConnAppearanceServices, SystemColourIsResolved) {
  TFlagScheme s;
  // The high bit marks an index into the system colours, here 8, and not a colour value.
  s.Conn->Style.Pen.Color = 0x80000008;  // the system's window text colour
  ZPX_CONNAPPEARANCE out{};
  out.servSize = sizeof out;
  zpxGetConnAppearance(s.Conn, &out);
  EXPECT_EQ(out.LineColor & 0xFF000000u, 0u);
  // 0x080000 is what swapping red and blue in the raw value would give, so this result would mean
  // the index had not been looked up.
  EXPECT_NE(out.LineColor, 0x080000u);  // not taken for a plain colour
}

TEST(ConnAppearanceServices, TooSmallRecordsAreLeftAlone) {
  TFlagScheme s;
  ZPX_CONNAPPEARANCE in = Appearance(0xFF, 9, 1, 1);
  // A size that ends right before DotSize cannot hold the last field. The record is refused as a
  // whole, so even the width, which does fit, is not taken.
  in.servSize = offsetof(ZPX_CONNAPPEARANCE, DotSize);
  zpxSetConnAppearance(s.Conn, &in);
  EXPECT_NE(s.Conn->Style.Pen.Width, 9);
  ZPX_CONNAPPEARANCE out = Appearance(7, 7, 7, 7);
  out.servSize = offsetof(ZPX_CONNAPPEARANCE, DotSize);
  zpxGetConnAppearance(s.Conn, &out);
  EXPECT_EQ(out.LineWidth, 7);
}

TEST(ConnAppearanceServices, NamedLineStyleOfTheScheme) {
  TConnectionStyle style;
  style.Pen.Width = 4;
  style.SetDotSize(6);
  SchemeLineStyles().AddStyle("ext.Толстая", &style);
  ZPX_CONNAPPEARANCE out{};
  out.servSize = sizeof out;
  EXPECT_EQ(zpxGetConnStyleAppearanceW(u"ext.Толстая", &out), 1);
  EXPECT_EQ(out.LineWidth, 4);
  EXPECT_EQ(out.DotSize, 6);
  EXPECT_EQ(zpxGetConnStyleAppearanceA("ext.none", &out), 0);
  // The style exists, so the 0 below comes from the record being too small.
  out.servSize = 8;
  EXPECT_EQ(zpxGetConnStyleAppearanceA("ext.Толстая", &out), 0);
  // The style list does not belong to the test scheme, so the entry is removed here to keep it
  // from later tests.
  SchemeLineStyles().DeleteAt(SchemeLineStyles().IndexOfName("ext.Толстая"));
}

TEST(AltConnAppearanceServices, StoreSelectDeleteAndRestore) {
  TFlagScheme s;
  TPlainConnection* c = s.Conn;
  ZPX_CONNAPPEARANCE base = Appearance(0x000001, 1, 0, 0);
  zpxSetConnAppearance(c, &base);

  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_COUNT, 0, nullptr), 0);
  ZPX_CONNAPPEARANCE red = Appearance(0xFF0000, 5, 1, 2);
  // Index -1 appends and returns the new index, 0. The index 17 below lies past the end and
  // appends as well, giving 1.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_STORE, -1, &red), 0);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_COUNT, 0, nullptr), 1);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_STORE, 17, nullptr), 1);  // copy of the current
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_COUNT, 0, nullptr), 2);

  ZPX_CONNAPPEARANCE read{};
  read.servSize = sizeof read;
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_READ, 0, &read), 1);
  EXPECT_EQ(read.LineColor, 0xFF0000u);
  EXPECT_EQ(read.LineWidth, 5);
  // The list has two entries, so reading index 5 fails with 0.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_READ, 5, &read), 0);

  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_SELECT, 0, nullptr), 1);
  EXPECT_EQ(c->AltIndex, 0);
  ZPX_CONNAPPEARANCE now{};
  now.servSize = sizeof now;
  zpxGetConnAppearance(c, &now);
  EXPECT_EQ(now.LineColor, 0xFF0000u);

  // Setting the appearance while alternatives exist also sets their base.
  ZPX_CONNAPPEARANCE blue = Appearance(0x0000FF, 2, 0, 0);
  // Red, alternative 0, is in effect at this point. The restore that follows must therefore give
  // blue and not the first base colour.
  zpxSetConnAppearance(c, &blue);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_RESTORE, 0, nullptr), 0);
  zpxGetConnAppearance(c, &now);
  EXPECT_EQ(now.LineColor, 0x0000FFu);
  EXPECT_EQ(c->AltIndex, -1);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_COUNT, 0, nullptr), 2);

  // Deleting the alternative in effect brings the base back.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_SELECT, 1, nullptr), 1);
  // The result matches the number of alternatives left: 1 here, and 0 when the last one is deleted
  // below.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_DELETE, 1, nullptr), 1);
  EXPECT_EQ(c->AltIndex, -1);
  zpxGetConnAppearance(c, &now);
  EXPECT_EQ(now.LineColor, 0x0000FFu);

  // The only alternative goes: the list goes and the base returns.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_SELECT, 0, nullptr), 1);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_DELETE, 0, nullptr), 0);
  EXPECT_EQ(c->AltStyles, nullptr);
  zpxGetConnAppearance(c, &now);
  EXPECT_EQ(now.LineColor, 0x0000FFu);
}

TEST(AltConnAppearanceServices, MarksKeepAndClear) {
  TFlagScheme s;
  TPlainConnection* c = s.Conn;
  // Marking outside the list appends a marked alternative and returns its index. This makes index
  // 0, the call with 9 makes index 1, and the store after it makes index 2.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_MARK, -1, nullptr), 0);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_READMARK, 0, nullptr), 1);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_UNMARK, 0, nullptr), 0);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_READMARK, 0, nullptr), 0);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_MARK, 9, nullptr), 1);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_STORE, -1, nullptr), 2);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_READMARK, 7, nullptr), 0);

  // A selected marked alternative brings its mark into the appearance.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_SELECT, 1, nullptr), 1);
  EXPECT_EQ(c->Style.AskModel, 1);

  // The index works as the number of leading alternatives to keep. Of the three, index 0 stays;
  // the selected index 1 goes, so the base returns without its mark. Keeping 0 below removes the
  // list itself.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_KEEP, 1, nullptr), 1);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_COUNT, 0, nullptr), 1);
  EXPECT_EQ(c->AltIndex, -1);  // the one in effect was dropped
  EXPECT_EQ(c->Style.AskModel, 0);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_KEEP, 0, nullptr), 1);
  EXPECT_EQ(c->AltStyles, nullptr);

  // With the list gone, numbering starts again at 0.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_STORE, -1, nullptr), 0);
  EXPECT_EQ(zpxAltConnAppearanceOp(c, ZPX_ACA_CLEAR, 0, nullptr), 1);
  EXPECT_EQ(c->AltStyles, nullptr);
  // An unknown operation returns 0, as does a null connection.
  EXPECT_EQ(zpxAltConnAppearanceOp(c, 11, 0, nullptr), 0);
  EXPECT_EQ(zpxAltConnAppearanceOp(nullptr, ZPX_ACA_COUNT, 0, nullptr), 0);
}

}  // namespace
