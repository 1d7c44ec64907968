// The link rules between variable types: ordinary connections under the rule
// in force and the older rule, and the automatic connections of a block.
#include <gtest/gtest.h>

#include "variables/link_type_rules.h"

namespace {

struct TLinkCase {
  const char* receiving;
  const char* sending;
  bool noLoss;
  bool exact;
  bool rule;     // LinkTypeRule
  bool oldRule;  // OldLinkTypeRule (no exact-numbers variant)
};

// receiving, sending, no-loss, exact numbers, rule, old rule
const TLinkCase kLinkCases[] = {
    // Empty strings never link; equal strings always do.
    {"", "D", false, false, false, false},
    {"D", "", false, false, false, false},
    {"", "", false, false, false, false},
    {"MD", "MD", true, true, true, true},
    {"{ID}", "{ID}", true, true, true, true},
    {"S", "S", true, true, true, true},
    // Matrix levels pair up from the front.
    {"MD", "MMD", false, false, false, false},
    {"MMD", "MD", false, false, false, false},
    {"MD", "D", false, false, false, false},
    {"MMD", "MMF", true, false, true, true},
    {"MMI", "MMD", true, false, true, false},
    // Values of run-time type: the rule in force takes any remainder that
    // begins with V, the old rule only the remainder "V" itself.
    {"MS", "MV", true, true, true, true},
    {"V", "MMD", true, true, true, true},
    {"MD", "V", true, true, true, true},
    {"{ID}", "V", true, true, true, true},
    // A receiving signal takes anything without the no-loss flag, nothing with it.
    {"S", "D", false, false, true, true},
    {"S", "D", true, false, false, false},
    {"S", "A", false, false, true, true},
    {"S", "{ID}", false, false, true, true},
    {"S", "L", true, false, false, false},
    {"MS", "MD", false, false, true, true},
    {"MS", "MD", true, false, false, false},
    // Structures and unpaired matrix levels do not convert.
    {"{ID}", "{IF}", false, false, false, false},
    {"D", "{D}", false, false, false, false},
    // Without the no-loss flag any two single letters link.
    {"D", "A", false, false, true, true},
    {"A", "D", false, false, true, true},
    {"L", "D", false, false, true, true},
    {"D", "S", false, false, true, true},
    {"MD", "MS", false, false, true, true},
    // With the no-loss flag: sending signal or string, or receiving logical.
    {"D", "S", true, false, false, false},
    {"MD", "MS", true, false, false, false},
    {"D", "A", true, false, false, false},
    {"L", "D", true, false, false, false},
    {"L", "C", true, false, false, false},
    // Numbers with the no-loss flag; the exact-numbers flag of the rule in force.
    {"D", "F", true, false, true, true},
    {"D", "F", true, true, false, true},
    {"I", "D", true, false, true, false},
    {"I", "D", true, true, true, false},
    {"D", "I", true, true, true, true},
    {"F", "D", true, false, true, false},
    {"F", "D", true, true, false, false},
    {"H", "C", true, true, false, true},
    {"I", "H", true, false, true, true},
    {"C", "H", true, false, true, false},
    {"F", "I", true, false, true, true},
    {"I", "F", true, false, true, false},
    // A logical into a number.
    {"D", "L", true, true, true, true},
    {"C", "L", true, false, true, true},
    // Strings with the no-loss flag: the old rule lets numbers and logicals in.
    {"A", "D", true, false, false, true},
    {"A", "F", true, false, false, true},
    {"A", "C", true, false, false, true},
    {"A", "L", true, false, false, true},
    {"I", "L", true, false, true, true},
    {"L", "L", true, true, true, true},
};

class LinkRuleSetting : public ::testing::Test {
 protected:
  void TearDown() override { OldConnTypeCheckNoLoss = 0; }
};

TEST_F(LinkRuleSetting, BothRulesFollowTheTable) {
  for (const TLinkCase& c : kLinkCases) {
    SCOPED_TRACE(::testing::Message() << "receiving '" << c.receiving << "' sending '" << c.sending
                                      << "' noLoss " << c.noLoss << " exact " << c.exact);
    EXPECT_EQ(LinkTypeRule(c.receiving, c.sending, c.noLoss, c.exact), c.rule);
    EXPECT_EQ(OldLinkTypeRule(c.receiving, c.sending, c.noLoss), c.oldRule);

    OldConnTypeCheckNoLoss = 0;
    EXPECT_EQ(TypeStringsCompatible(c.receiving, c.sending, c.noLoss, c.exact), c.rule);
    OldConnTypeCheckNoLoss = 1;
    EXPECT_EQ(TypeStringsCompatible(c.receiving, c.sending, c.noLoss, c.exact), c.oldRule);
  }
}

struct TAutoCase {
  bool ownIsInput;
  char ownLetter;
  bool ownOneIndex;
  bool partnerOneIndex;
  char partnerElementLetter;
  char partnerLetter;
  bool allowed;
  int32_t elementWise;
};

const TAutoCase kAutoCases[] = {
    // Inputs: a signal partner, or element by element a matrix of signals.
    {true, 'D', false, false, 0, 'S', true, 0},
    {true, 'M', false, false, 'S', 'M', true, 1},
    {true, 'M', true, true, 'S', 'M', true, 1},
    {true, 'D', false, false, 'S', 'M', false, 0},
    {true, 'M', false, false, 'L', 'M', false, 0},
    {true, 'D', false, false, 0, 'L', false, 0},
    // Outputs: signals and logicals.
    {false, 'D', false, false, 0, 'S', true, 0},
    {false, 'D', false, false, 0, 'L', true, 0},
    {false, 'D', false, false, 0, 'D', false, 0},
    {false, 'D', false, false, 0, 'I', false, 0},
    {false, 'M', false, false, 0, 'I', false, 0},
    // Output one-index arrays also take small integers and one-index arrays
    // of signals or logicals.
    {false, 'M', true, false, 0, 'I', true, 0},
    {false, 'M', true, false, 0, 'C', true, 0},
    {false, 'M', true, false, 0, 'H', true, 0},
    {false, 'M', true, false, 0, 'D', false, 0},
    {false, 'M', true, true, 'S', 'M', true, 0},
    {false, 'M', true, true, 'L', 'M', true, 0},
    {false, 'M', true, true, 'D', 'M', false, 0},
    {false, 'M', true, false, 'S', 'M', false, 0},
};

TEST(AutoConnTypes, FollowTheTable) {
  for (const TAutoCase& c : kAutoCases) {
    SCOPED_TRACE(::testing::Message() << "input " << c.ownIsInput << " own " << c.ownLetter
                                      << " oneIndex " << c.ownOneIndex << " partner "
                                      << c.partnerLetter << "/" << (c.partnerElementLetter ? c.partnerElementLetter : '-')
                                      << " oneIndex " << c.partnerOneIndex);
    int32_t elementWise = -1;
    EXPECT_EQ(AutoConnTypesAllowed(c.ownIsInput, c.ownLetter, c.ownOneIndex, &elementWise,
                                   c.partnerOneIndex, c.partnerElementLetter, c.partnerLetter),
              c.allowed);
    EXPECT_EQ(elementWise, c.elementWise);
    // The out flag is optional.
    EXPECT_EQ(AutoConnTypesAllowed(c.ownIsInput, c.ownLetter, c.ownOneIndex, nullptr,
                                   c.partnerOneIndex, c.partnerElementLetter, c.partnerLetter),
              c.allowed);
  }
}

}  // namespace
