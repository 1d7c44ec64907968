/*
 * Builds two overlapping selection groups in a live scheme, saves them to the binary form and
 * reads them back into a separate holder. The fixture forms the groups by selecting, grouping and
 * deselecting, so the bytes come from the scheme's own writer. Those bytes then serve as the base
 * for a forged copy and shortened ones, all of which the reader must refuse.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/selection_groups.h"
#include "scheme_files/selection_groups_form.h"

namespace {

// Two groups: A and B with connection 1, then B and C.
struct TGroupedSubsystem {
  // Must stay the first member: the initializers below pass its address, and members are built in
  // declaration order.
  TMacroBlock s{nullptr, "S", false};
  TBlock* a = new TBlock(&s, "A");
  TBlock* b = new TBlock(&s, "B");
  TBlock* c = new TBlock(&s, "C");
  TConnection* first = new TConnection(&s);

  TGroupedSubsystem() {
    first->RuntimeId = 1;
    a->SetSelected(1); b->SetSelected(1); first->SetSelected(1);
    s.SelectionGroups()->GroupSelection(&s);
    // Without this, A and the connection would still be selected and would enter the second group
    // too.
    s.DeselectAll();
    b->SetSelected(1); c->SetSelected(1);
    s.SelectionGroups()->GroupSelection(&s);
    s.DeselectAll();
  }
};

}  // namespace

TEST(SelectionGroups, BinaryFormRoundTripsAndRefusesForgedCounts) {
  TGroupedSubsystem g;
  TLocalMemIO out;
  out.CreateAdaptive(256, 256, 0);
  ASSERT_TRUE(g.s.SelectionGroups()->SaveBin(&out));
  std::string bytes(out.Buffer(), static_cast<size_t>(out.GetPosition()));

  TSelectionGroupHolder copy;
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  ASSERT_TRUE(ReadSelectionGroupsBin(copy, &in));
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Groups[0]->BlockNames, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(copy.Groups[0]->ConnIds, std::vector<int32_t>{1});
  EXPECT_EQ(copy.Groups[1]->BlockNames, (std::vector<std::string>{"B", "C"}));

  // A count far beyond the bytes left, and every cut, fail.
  std::string forged = bytes;
  const int32_t huge = 0x7FFFFFF0;
  std::memcpy(forged.data() + 4, &huge, 4);  // the first group's name count
  TLocalMemIO forgedIn;
  forgedIn.Attach(forged.data(), static_cast<int32_t>(forged.size()));
  EXPECT_FALSE(ReadSelectionGroupsBin(copy, &forgedIn));
  // Stops short of the full size, because the uncut bytes load.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    std::string part = bytes.substr(0, cut);
    TLocalMemIO cutIn;
    cutIn.Attach(part.data(), static_cast<int32_t>(part.size()));
    EXPECT_FALSE(ReadSelectionGroupsBin(copy, &cutIn)) << cut;
  }
}
