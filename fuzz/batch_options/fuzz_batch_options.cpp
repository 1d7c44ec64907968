// Batch option files: any bytes load without harm, and the options a load
// leaves save to a file that loads back whole and saves again to the same
// bytes.

#include <string>

#include "fuzz_support.h"
#include "scheme_services/batch_options.h"

namespace {

const QString kFuzzOptionFolder = QStringLiteral("/fuzz/options");

TBatchOptions FuzzBatchOptions() {
  TBatchOptions options;
  options.SystemItems = {QStringLiteral("Корневая подсистема"), QStringLiteral(":A"),
                         QStringLiteral(":A:A1"), QStringLiteral(":B")};
  options.SystemChecks.assign(4, false);
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  TBatchOptions first = FuzzBatchOptions();
  LoadBatchOptionsBytes(in.Rest(), first, kFuzzOptionFolder);
  const std::string saved = BatchOptionsBytes(first, kFuzzOptionFolder);
  TBatchOptions second = FuzzBatchOptions();
  FUZZ_CHECK(LoadBatchOptionsBytes(saved, second, kFuzzOptionFolder) == TBatchOptionsResult::Ok);
  const std::string again = BatchOptionsBytes(second, kFuzzOptionFolder);
  TBatchOptions third = FuzzBatchOptions();
  FUZZ_CHECK(LoadBatchOptionsBytes(again, third, kFuzzOptionFolder) == TBatchOptionsResult::Ok);
  FuzzCheckRewrite(again, BatchOptionsBytes(third, kFuzzOptionFolder), "a batch option file");
  return 0;
}
