#include <gtest/gtest.h>

#include <string>

#include "scheme/user_name_reg_tables.h"

namespace {

TEST(UserNameTables, IdsFollowFirstRegistration) {
  TUserNameRegTableSet tables;
  EXPECT_EQ(tables.RegisterSet("first"), 1);
  EXPECT_EQ(tables.RegisterSet("first"), 1);
  EXPECT_EQ(tables.RegisterSet("second"), 2);
  EXPECT_EQ(tables.RegisterSet(nullptr), 3);  // the empty name is a name too
  EXPECT_EQ(tables.RegisterSet(""), 3);

  // Ids come in the order of first registration, not of the sorted names.
  const struct {
    const char* Name;
    int32_t Id;
  } names[] = {{"b", 1}, {"a", 2}, {"b", 1}, {"Ab", 3}, {"ab", 4}, {"AB", 5}};
  for (const auto& n : names) EXPECT_EQ(tables.RegisterName(1, n.Name), n.Id) << n.Name;
  EXPECT_STREQ(tables.NameById(1, 2), "a");
  EXPECT_STREQ(tables.NameById(1, 4), "ab");
  EXPECT_EQ(std::u16string(tables.NameByIdW(1, 3)), u"Ab");
  EXPECT_EQ(tables.NameById(1, 6), nullptr);
  EXPECT_EQ(tables.NameById(1, 0), nullptr);

  // Each table counts on its own; the common table 0 needs no registration;
  // a table id never handed out registers nothing.
  EXPECT_EQ(tables.RegisterName(2, "a"), 1);
  EXPECT_EQ(tables.RegisterName(0, "z"), 1);
  EXPECT_EQ(tables.RegisterName(0, "a"), 2);
  EXPECT_EQ(tables.RegisterName(9, "a"), 0);
  EXPECT_EQ(tables.NameById(9, 1), nullptr);
  EXPECT_EQ(tables.NameByIdW(9, 1), nullptr);
  EXPECT_EQ(tables.RegisterSet("third"), 4);
}

}  // namespace
