// The picture editor's undo history and its snapshots.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "scheme_files/picture_snapshot.h"
#include "pictures/picture_undo_buffer.h"

namespace {

// One byte is enough: the tests tell states apart by their first element.
std::unique_ptr<TPictureSnapshot> UndoTestSnapshot(char mark) {
  return std::make_unique<TPictureSnapshot>(1, mark);
}

// How many undos the buffer allows from where it stands.
int CountUndos(TUndoBuffer& buffer) {
  // Counting moves the buffer: it ends at the oldest state kept, with nothing left to undo.
  int n = 0;
  while (buffer.Undo()) ++n;
  return n;
}

}  // namespace

TEST(PictureUndoBuffer, CapacityBoundsTheUndosAndDropsTheOldestState) {
  TUndoBuffer buffer;
  buffer.SetCapacity(20);
  buffer.Push(UndoTestSnapshot('o'));  // the opening state
  // 26 states go in, o and then a to y. Twenty undos need 21 states, the current one included, so
  // o and a to d drop out and e becomes the oldest.
  for (int i = 0; i < 25; ++i) buffer.Push(UndoTestSnapshot(char('a' + i)));
  EXPECT_EQ(buffer.GetCapacity(), 20);
  EXPECT_EQ(CountUndos(buffer), 20);
  EXPECT_FALSE(buffer.CanUndo());
  // The oldest reachable state is the sixth step, not the opening state.
  TUndoBuffer again;
  again.SetCapacity(20);
  again.Push(UndoTestSnapshot('o'));
  for (int i = 0; i < 25; ++i) again.Push(UndoTestSnapshot(char('a' + i)));
  // Undo returns the state it steps back to, or null at the end, so this keeps the last state
  // reached.
  const TPictureSnapshot* last = nullptr;
  while (const TPictureSnapshot* s = again.Undo()) last = s;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ((*last)[0], 'a' + 4);
}

TEST(PictureUndoBuffer, CapacityOneAlternatesUndoAndRedo) {
  TUndoBuffer buffer;
  // One undo still takes two states, the current one and the one before it.
  buffer.SetCapacity(1);
  buffer.Push(UndoTestSnapshot('a'));
  buffer.Push(UndoTestSnapshot('b'));
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(buffer.CanUndo());
    EXPECT_EQ((*buffer.Undo())[0], 'a');
    EXPECT_FALSE(buffer.CanUndo());
    ASSERT_TRUE(buffer.CanRedo());
    EXPECT_EQ((*buffer.Redo())[0], 'b');
    EXPECT_FALSE(buffer.CanRedo());
  }
  buffer.Undo();
  // Pushed while standing on a, so c takes the place of b, and the next undo returns to a.
  buffer.Push(UndoTestSnapshot('c'));
  EXPECT_FALSE(buffer.CanRedo());
  EXPECT_EQ((*buffer.Undo())[0], 'a');
}

TEST(PictureUndoBuffer, ANewStepAfterUndoFreesTheRedoStates) {
  TUndoBuffer buffer;
  buffer.SetCapacity(5);
  for (char c : {'a', 'b', 'c', 'd'}) buffer.Push(UndoTestSnapshot(c));
  buffer.Undo();
  buffer.Undo();
  EXPECT_TRUE(buffer.CanRedo());
  // Two undos from d lead to b. The new step follows b and removes c and d, so undoing it gives b.
  buffer.Push(UndoTestSnapshot('x'));
  EXPECT_FALSE(buffer.CanRedo());
  EXPECT_EQ(buffer.Redo(), nullptr);
  EXPECT_EQ((*buffer.Undo())[0], 'b');
}

TEST(PictureUndoBuffer, SetCapacityEmptiesAndNoCapacityKeepsNothing) {
  TUndoBuffer buffer;
  buffer.SetCapacity(3);
  for (char c : {'a', 'b'}) buffer.Push(UndoTestSnapshot(c));
  // Even a larger capacity starts the history afresh; the states pushed before are not carried
  // over.
  buffer.SetCapacity(4);
  EXPECT_FALSE(buffer.CanUndo());
  buffer.Push(UndoTestSnapshot('c'));  // first step after the change: not undoable
  EXPECT_FALSE(buffer.CanUndo());
  buffer.Push(UndoTestSnapshot('d'));
  EXPECT_TRUE(buffer.CanUndo());
  // A negative capacity is taken as 0, and then pushes are accepted but nothing is kept.
  for (int capacity : {0, -3}) {
    buffer.SetCapacity(capacity);
    buffer.Push(UndoTestSnapshot('a'));
    buffer.Push(UndoTestSnapshot('b'));
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_FALSE(buffer.CanRedo());
  }
  buffer.SetCapacity(2);
  buffer.Push(UndoTestSnapshot('a'));
  buffer.Push(UndoTestSnapshot('b'));
  // Drops the states and the capacity with them, so SetCapacity is needed before the buffer can
  // keep steps again.
  buffer.Discard();
  EXPECT_FALSE(buffer.CanUndo());
  EXPECT_EQ(buffer.GetCapacity(), 0);
}

TEST(PictureSnapshot, LengthPrefixAndBodyReadBack) {
  TGraphContainer empty;
  std::unique_ptr<TPictureSnapshot> s = MakePictureSnapshot(&empty);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->size(), 99u);
  int32_t length = 0;
  // The first four bytes hold the length of the whole snapshot, these four included: 99 for 99
  // bytes. Copying them out avoids reading an int through a byte pointer.
  std::memcpy(&length, s->data(), 4);
  EXPECT_EQ(length, 99);

  TGraphContainer picture;
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(3, 4, 20, 10);
  box->Selected = true;  // not part of a snapshot
  s = MakePictureSnapshot(&picture);
  ASSERT_TRUE(s);
  std::unique_ptr<TGraphContainer> back(ReadPictureSnapshot(*s));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->SameAs(&picture));
  EXPECT_EQ(back->SelectedCount(), 0);

  // A damaged length or body is refused.
  TPictureSnapshot cut(s->begin(), s->begin() + 50);
  // The 50 bytes still begin with the length of the full snapshot, which now promises more than
  // there is.
  EXPECT_EQ(ReadPictureSnapshot(cut), nullptr);
  TPictureSnapshot lying = *s;
  // Claims ten bytes beyond the end, so the reader has to check the length against the real size
  // before using it.
  const int32_t tooLong = int32_t(lying.size()) + 10;
  std::memcpy(lying.data(), &tooLong, 4);
  EXPECT_EQ(ReadPictureSnapshot(lying), nullptr);
}
