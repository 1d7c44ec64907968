// Stored block names that break the rules of block names (":" joins the
// names of a path, "$" and "@" are not allowed) are cleaned as the scheme
// files are read, as a typed name is: the block is renamed with a load
// message, and the connections that name it still reach it. A name the
// cleaning makes taken is made unique as a duplicate name is.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/plain_connection.h"
#include "foundation/global_data_directory.h"
#include "scheme/bitmap_pool.h"
#include "scheme_file_test_support.h"

namespace {

std::string Block(const std::string& name, int id) {
  return "    dllblock name \"" + name + "\" id " + std::to_string(id) +
         "\r\n     begin\r\n      pos 60 100\r\n      vars\r\n       begin\r\n"
         "        double name \"y\" out default \"0\"\r\n       end\r\n     end\r\n";
}

// The root holds `first` and "Sub" (a subsystem holding "Inner"), and a
// connection from `first` to "Sub".
std::string Scheme(const std::string& first, const std::string& more = std::string()) {
  return "EXPSYSUT8\r\nsystem name \"R\"\r\n begin\r\n  content\r\n   begin\r\n" + Block(first, 1) +
         more +
         "    system name \"Sub\" id 2\r\n     begin\r\n      content\r\n       begin\r\n" +
         Block("Inner", 3) +
         "       end\r\n     end\r\n    conn id 4\r\n     begin\r\n      points\r\n"
         "       begin\r\n        id 0 block \"" + first + "\" var \"y\" out pos 30 15\r\n"
         "        id 1 pos 150 15\r\n       end\r\n      lines\r\n       begin\r\n"
         "        line 0 1\r\n       end\r\n     end\r\n   end\r\n end\r\n";
}

class StoredBlockNames : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    BitmapPool().Clear();
    GlobalDataDirectory.Clear();
  }

  std::unique_ptr<TMacroBlock> Load(const std::string& bytes, QStringList* errors = nullptr) {
    return scheme_.Load(bytes, errors);
  }
  std::string Binary(TMacroBlock* root) { return scheme_.Binary(root); }
  static std::vector<std::string> ChildNames(TMacroBlock* subsystem) {
    std::vector<std::string> names;
    for (TBlock* b = subsystem->FirstChild; b; b = b->Next) names.push_back(b->NameUtf8());
    return names;
  }
  // The connection's first point names `name`.
  static bool ConnectionNames(TMacroBlock* root, const std::string& name) {
    auto* conn = dynamic_cast<TPlainConnection*>(root->FirstConn);
    return conn && conn->Point(0) && conn->Point(0)->RefersToBlock(name);
  }

  TFileTestCreation creation_;
  TSchemeInMemory scheme_;
};

}  // namespace

TEST_F(StoredBlockNames, TextAndBinarySchemesCleanTheNamesTheyRead) {
  struct Case {
    const char* stored;
    std::string more;  // another block of the root, read after it
    std::vector<std::string> children;
    const char* named;  // what the connection names
  } cases[] = {
      {"Sub:Inner", "", {"Sub_Inner", "Sub"}, "Sub_Inner"},
      {"a$b@c", "", {"a_b_c", "Sub"}, "a_b_c"},
      {"Plain", "", {"Plain", "Sub"}, "Plain"},
      // A block stored under the cleaned name: the later of the two is made
      // unique as a duplicate is.
      {"Sub:Inner", Block("Sub_Inner", 5), {"Sub_Inner", "_dup1", "Sub"}, "Sub_Inner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Reset();
    QStringList errors;
    auto root = Load(Scheme(c.stored, c.more), &errors);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ChildNames(root.get()), c.children);
    auto* sub = dynamic_cast<TMacroBlock*>(root->FindBlockByName("Sub"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(ChildNames(sub), std::vector<std::string>{"Inner"});
    EXPECT_TRUE(ConnectionNames(root.get(), c.named));
    const bool clean = std::string(c.stored) == "Plain";
    EXPECT_EQ(errors.filter(QStringLiteral("недопустимые символы")).size(), clean ? 0 : 1)
        << errors.join(QLatin1Char('\n')).toStdString();

    // The same names stored in a binary scheme (written as they were,
    // around the rules) read back cleaned, the connection with them.
    root->FirstChild->SetName(c.stored);
    const std::string binary = Binary(root.get());
    root.reset();
    Reset();
    auto fromBinary = Load(binary);
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(ChildNames(fromBinary.get()), c.children);
    EXPECT_TRUE(ConnectionNames(fromBinary.get(), c.named));
  }
}
