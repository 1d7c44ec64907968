// A batch run that finds no memory for its undo step reports it and still
// applies its actions, without undo: the program never ends over it.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "editor/sys_undo_holder.h"
#include "editor/undo_operation_set.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_services/batch_run.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "tests/scheme_services/fake_batch_host.h"
#include "variables/builtin_var_kinds.h"

namespace {

// While armed, the first allocation of exactly this many bytes fails.
std::atomic<size_t> g_failAllocationOf{0};

}  // namespace

void* operator new(size_t size) {
  size_t armed = g_failAllocationOf.load(std::memory_order_relaxed);
  if (armed != 0 && size == armed &&
      g_failAllocationOf.compare_exchange_strong(armed, 0, std::memory_order_relaxed))
    throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Every form that pairs with the ones above comes from the same heap.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST(BatchRunMemory, NoRoomForTheUndoStepIsReportedAndTheRunGoesOnWithoutUndo) {
  RegisterBuiltInVarKinds();
  ForgetRememberedCriteria();
  SysUndoHolder().SetSize(10);
  QTemporaryDir dir;
  auto root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
  auto* sub = new TMacroBlock(root.get(), "A", false);
  new TBlock(sub, "Pump");
  new TBlock(sub, "Other");

  TSelectionCriteria criteria;
  criteria.SetChecked("RBSelect", true);
  criteria.SetChecked("CBBlocks", true);
  criteria.SetChecked("CBBlockMask", true);
  criteria.SetText("EBlockMask", QStringLiteral("Pump"));
  const QString file = QDir(dir.path()).filePath(QStringLiteral("pump.sel"));
  ASSERT_EQ(SaveCriteriaFile(file, criteria), TCriteriaFileResult::Ok);

  TBatchOptions options;
  options.SetChecked("RB_InAllSystems", true);
  // 36 selections and a delete over A and the root: the undo step reserves
  // room for 74 records, a size nothing else here asks for.
  for (int i = 0; i < 36; ++i) options.Actions.push_back({baSelect, file});
  options.Actions.push_back({baDelete, QString()});
  TBatchTestHost host;
  TBatchRun batch(options, root.get(), host);
  g_failAllocationOf = 74 * sizeof(std::unique_ptr<TUndoOperation>);
  const bool ran = batch.Run();
  const bool allocationFailed = g_failAllocationOf.exchange(0) == 0;
  ASSERT_TRUE(allocationFailed) << "the run made no undo step";
  EXPECT_TRUE(ran);
  EXPECT_EQ(batch.Errors, QStringList{QStringLiteral("Произошла ошибка при выделении памяти")});
  // The delete was applied, with nothing to undo it.
  EXPECT_EQ(sub->FirstChild ? sub->FirstChild->NameUtf8() : std::string(), "Other");
  EXPECT_EQ(SysUndoHolder().Top, 0);
  SysUndoHolder().SetSize(0);
  ForgetRememberedCriteria();
}
