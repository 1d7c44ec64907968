/*
 * Checks how bus channels pass through TConnEditHelper, first on the editor alone and then between
 * a real bus and the editor. The editor has no channel set until a channel is added; in that state
 * TakeChannels answers false and ApplyEditor leaves the bus's channels as they are. Once a set
 * exists, applying replaces the channels of the bus with it. Reset drops the set, so what is added
 * afterwards is the whole new list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "helper_objects/conn_edit_helper.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* EditChannelVar(const std::string& name) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, true);
  var->Name.SetUtf8(name);
  return var;
}

std::vector<std::string> EditChannelNames(const TBus& bus) {
  std::vector<std::string> names;
  bus.ListChannelNames(names);
  return names;
}

TEST(ConnEditChannels, ChannelSetIsMadeOnFirstUseAndMatchedByName) {
  RegisterBuiltInVarKinds();
  TConnEditHelper editor;
  std::vector<std::unique_ptr<TVar>> taken;
  EXPECT_FALSE(editor.TakeChannels(taken));  // no set yet: a bus keeps its channels
  EXPECT_EQ(editor.ChannelCount(), 0);

  EXPECT_TRUE(editor.AddChannelOfType("a", 'D', "", 0));
  EXPECT_TRUE(editor.AddChannelOfType("m", 'I', "", 1));
  EXPECT_FALSE(editor.AddChannelOfType("a", 'I', "", 0));  // the name is taken
  EXPECT_FALSE(editor.AddChannelOfType("", 'D', "", 0));
  EXPECT_FALSE(editor.AddChannelOfType("q", '?', "", 0));  // no such type
  EXPECT_TRUE(editor.InsertChannel(0, EditChannelVar("first")));
  EXPECT_FALSE(editor.InsertChannel(0, nullptr));
  // Two accepted adds and one insert make 3; the refused calls left nothing behind.
  EXPECT_EQ(editor.ChannelCount(), 3);

  ASSERT_TRUE(editor.TakeChannels(taken));
  ASSERT_EQ(taken.size(), 3u);
  // Inserting at index 0 moved the earlier channels up, so the order is now "first", "a", "m".
  EXPECT_EQ(taken[0]->NameUtf8(), "first");
  EXPECT_EQ(taken[1]->TypeText(), "D");
  EXPECT_EQ(taken[2]->NameUtf8(), "m");
  // "m" was added as 'I' with a depth of 1: the depth turns it into a matrix, so its letter reads
  // back as 'M', not 'I'.
  EXPECT_EQ(taken[2]->TypeLetter(), 'M');
  // The editor keeps its own set; what it hands over are copies.
  EXPECT_EQ(editor.ChannelCount(), 3);

  editor.Reset();
  EXPECT_EQ(editor.ChannelCount(), 0);
  EXPECT_FALSE(editor.TakeChannels(taken));
  // The vector still held three copies from the call before, so a refused TakeChannels also clears
  // what it is given.
  EXPECT_TRUE(taken.empty());
}

// A bus read into the editor and applied back keeps its channels; channels
// the model set replace them.
TEST(ConnEditChannels, BusChannelsTravelThroughTheEditor) {
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  bus->AddChannel(EditChannelVar("x"));
  bus->AddChannel(EditChannelVar("y"));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(0, 0));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(50, 0));
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));

  TConnEditHelper editor;
  bus->FillEditor(editor);
  EXPECT_EQ(editor.ChannelCount(), 2);
  EXPECT_TRUE(editor.AddChannelOfType("z", 'D', "", 0));
  bus->ApplyEditor(editor);
  EXPECT_EQ(EditChannelNames(*bus), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(bus->PointCount(), 2);

  // Reset drops the points and lines too, so a small net is described again before applying; index
  // -1 appends.
  editor.Reset();
  editor.SetInternalPoint(-1, 0, 0);
  editor.SetInternalPoint(-1, 10, 0);
  editor.SetLine(-1, 0, 1);
  bus->ApplyEditor(editor);  // no channel set made: the channels stay
  EXPECT_EQ(EditChannelNames(*bus), (std::vector<std::string>{"x", "y", "z"}));

  editor.AddChannelOfType("only", 'D', "", 0);
  bus->ApplyEditor(editor);
  EXPECT_EQ(EditChannelNames(*bus), (std::vector<std::string>{"only"}));
}

}  // namespace
