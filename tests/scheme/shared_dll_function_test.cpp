/*
 * Checks that holders of equal library function references share one stored copy, and that the
 * copy goes when its last holder lets go. Changing a holder must give it a copy of its own, while
 * an empty reference takes none. SharedDllFunctionCount covers the whole program, so the tests
 * compare it with the value read at their start instead of with zero.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "scheme/shared_dll_function.h"

namespace {

// Fills only the 64-bit pair; the 32-bit names stay empty.
TDllFunction SharedRefOf(const char* file, const char* function) {
  TDllFunction reference;
  reference.Pair64.File.SetUtf8(file);
  reference.Pair64.Func.SetUtf8(function);
  return reference;
}

TEST(SharedDllFunction, EqualReferencesShareOneCopyThatGoesWithItsLastHolder) {
  const int64_t before = SharedDllFunctionCount();
  {
    TSharedDllFunction a(SharedRefOf("$DLL$\\SharedTestLibrary.dll", "Gain"));
    TSharedDllFunction b;
    // Built separately from a's reference, so sharing here comes from equal content and not from
    // copying a holder.
    b = SharedRefOf("$DLL$\\SharedTestLibrary.dll", "Gain");
    TSharedDllFunction c(SharedRefOf("$DLL$\\SharedTestLibrary.dll", "Counter"));
    EXPECT_TRUE(a.SharesWith(b));
    EXPECT_FALSE(a.SharesWith(c));
    // Three holders but two different references, Gain and Counter, hence two copies.
    EXPECT_EQ(SharedDllFunctionCount(), before + 2);
    // Letting go of one holder keeps the copy of the others.
    a = TDllFunction();
    EXPECT_EQ(SharedDllFunctionCount(), before + 2);
    EXPECT_EQ(b->Pair64.Func.RawUtf8(), "Gain");
  }
  EXPECT_EQ(SharedDllFunctionCount(), before);
}

TEST(SharedDllFunction, ChangingOneHolderLeavesTheOthers) {
  TSharedDllFunction a(SharedRefOf("lib.so", "f"));
  TSharedDllFunction b = a;
  // Slot 1 is the 64-bit pair. b shared its copy with a until here, so the change must move b to
  // another copy and leave a reading "f".
  b.SetSlotNames(1, "lib.so", "g");
  EXPECT_EQ(a->Pair64.Func.RawUtf8(), "f");
  EXPECT_EQ(b->Pair64.Func.RawUtf8(), "g");
  EXPECT_EQ(b->Pair64.File.RawUtf8(), "lib.so");
  // Assigned its own reference, a holder keeps it.
  a = a.Get();
  EXPECT_EQ(a->Pair64.Func.RawUtf8(), "f");
  // Self-assignment must not release the copy before taking it again, as b may be its only holder.
  b = b;
  EXPECT_EQ(b->Pair64.Func.RawUtf8(), "g");
}

TEST(SharedDllFunction, EmptyReferenceNeedsNoCopyAndReadsEmpty) {
  const int64_t before = SharedDllFunctionCount();
  TSharedDllFunction empty;
  TSharedDllFunction assigned(TDllFunction{});
  EXPECT_FALSE(empty->IsDefined());
  EXPECT_TRUE(empty->Pair32.File.IsEmpty());
  // Even with no copy behind it, an empty holder can be read: both text forms are present and end
  // at once.
  EXPECT_EQ(std::string(empty->Pair32.File.StoredUtf8Chars()), "");
  EXPECT_EQ(empty->Pair32.File.StoredWideChars()[0], u'\0');
  EXPECT_EQ(SharedDllFunctionCount(), before);
}

// A model reads the names through both forms of the shared copy: they
// exist without a conversion on the reader's side, whichever form was set.
TEST(SharedDllFunction, SharedCopyHoldsBothFormsOfItsNames) {
  TDllFunction reference;
  // One name is given as wide text and the other as UTF-8, so each has to gain the form it was not
  // given.
  reference.Pair32.File.SetUnicode(QStringLiteral("Библиотека.dll"));
  reference.Pair32.Func.SetUtf8("Шаг");
  const TSharedDllFunction shared(reference);
  const TDualString& file = shared->Pair32.File;
  const TDualString& function = shared->Pair32.Func;
  EXPECT_EQ(file.State(), TDualString::StateBoth);
  EXPECT_EQ(function.State(), TDualString::StateBoth);
  EXPECT_EQ(std::string(file.StoredUtf8Chars()), "Библиотека.dll");
  EXPECT_EQ(QString::fromUtf16(function.StoredWideChars()), QStringLiteral("Шаг"));
  // The forms given stay what they were.
  EXPECT_EQ(DualStringText(file), QStringLiteral("Библиотека.dll"));
}

TEST(SharedDllFunction, HoldersOnManyThreads) {
  const int64_t before = SharedDllFunctionCount();
  // Holds "f" for the whole test, so that copy stays while the ones for "g" come and go between
  // threads.
  const TSharedDllFunction first(SharedRefOf("threads.so", "f"));
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        TSharedDllFunction copy = first;
        // Neighbouring threads start on opposite names: at i = 0, thread 0 takes "g" and thread 1
        // takes "f". Copies are thus shared, created and dropped at the same time.
        TSharedDllFunction own(SharedRefOf("threads.so", (i + t) % 2 ? "f" : "g"));
        if (copy->Pair64.Func.RawUtf8() != "f") ++wrong;
        if (!own->Pair64.File.RawUtf8().empty() && own->Pair64.File.RawUtf8() != "threads.so")
          ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  // The threads' holders are gone after the join, which leaves the one copy held by first.
  EXPECT_EQ(SharedDllFunctionCount(), before + 1);
}

}  // namespace
