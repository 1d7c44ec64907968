// Object descriptions and their help and example directives.

#include <gtest/gtest.h>

#include "interface_texts/message_boxes.h"
#include "library/object_description.h"
#include "library_fixture.h"

namespace {

class ObjectDescription : public LibraryFixture {};

TEST_F(ObjectDescription, DollarLinesAreDirectivesAndTheFirstHelpLineWins) {
  const QString block = Lib(QStringLiteral("Gain.blk"));
  // Five lines, the last one empty. The byte order mark is dropped, "$$5" stands for a literal
  // "$5", and both help lines leave the text, so two of the five raw lines remain.
  Lib(QStringLiteral("Gain.txt"),
      "\xEF\xBB\xBFGain block\r\n$$5 per unit\r\n$help=gain.ui|Gain\r\n$HELP=other.ui\r\n\r\n");
  QStringList raw, directives;
  const std::string text = ReadObjectDescription(block, QString(), &raw, &directives);
  EXPECT_EQ(text, "Gain block\n$5 per unit");
  EXPECT_EQ(raw.size(), 5);
  const TObjectLink help = GetHelpLink(&directives);
  EXPECT_EQ(help.File, QStringLiteral("gain.ui"));
  EXPECT_EQ(help.Topic, "Gain");
  EXPECT_TRUE(GetExampleLink(&directives).Empty());
}

TEST_F(ObjectDescription, ExampleWithoutBarHasNoTopicAndBlanksAreTrimmed) {
  // The directive name matches in any case, and the first example line wins over the second one,
  // as with help.
  const QStringList directives{QStringLiteral("$other=1"),
                               QStringLiteral("$Example=  demo.zpx  "),
                               QStringLiteral("$EXAMPLE=second.zpx|x")};
  const TObjectLink example = GetExampleLink(&directives);
  EXPECT_EQ(example.File, QStringLiteral("demo.zpx"));
  EXPECT_EQ(example.Topic, "");
  EXPECT_TRUE(GetHelpLink(nullptr).Empty());
}

TEST_F(ObjectDescription, AnObjectWithoutItsOwnFileShowsItsLinkTargets) {
  const QString target = Lib(QStringLiteral("Other/Target.blk"));
  Lib(QStringLiteral("Other/Target.txt"), "Target text\n");
  // The link file holds the target's path, yet the reader uses only the target passed as an
  // argument: with an empty one the description is empty.
  const QString link = Lib(QStringLiteral("Link.pth"), target.toStdString());
  EXPECT_EQ(ReadObjectDescription(link, target, nullptr, nullptr), "Target text");
  EXPECT_EQ(ReadObjectDescription(link, QString(), nullptr, nullptr), "");
  // Its own file wins over the target's.
  Lib(QStringLiteral("Link.txt"), "Own\n");
  EXPECT_EQ(ReadObjectDescription(link, target, nullptr, nullptr), "Own");
}

TEST_F(ObjectDescription, TestModeNeitherOpensNorAsks) {
  int boxes = 0;
  // The presenter lambda captures nothing, so it reaches the local count through this static
  // pointer.
  static int* counter = nullptr;
  counter = &boxes;
  SetMessageBoxPresenter([](const QString&, const QString&, int) {
    ++*counter;
    // The Yes answer, which the last part of the test relies on.
    return 6;
  });
  const QString block = Lib(QStringLiteral("Plain.blk"));
  EXPECT_FALSE(ShowObjectHelp(block, true));
  EXPECT_FALSE(ShowObjectExample(block, true));
  EXPECT_EQ(boxes, 0);
  // Outside test mode, without help or description, the question is asked:
  // Yes (the general help wanted) gives false.
  EXPECT_FALSE(ShowObjectHelp(block, false));
  EXPECT_EQ(boxes, 1);
  // The presenter outlives the test while the counter points at a local variable, so it must be
  // removed before returning. The checks above are EXPECT, not ASSERT, so a failed one still gets
  // here.
  SetMessageBoxPresenter(nullptr);
}

}  // namespace
