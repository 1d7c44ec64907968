// The binary forms of variables and values as binary schemes, block files
// and the clipboard hold them: a variable record behind its type letter (the
// way structure records list their fields), a stored value read into a fresh
// cell of a variable, and a structure type set. Whatever was read must write
// and read back to the same bytes; values are compared against their own
// stored form.
//
// Input: a mode byte, then the stream (a letter and a record; a letter, a
// record and a value; or a type set).

#include <cstring>
#include <memory>
#include <string>

#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "scheme_files/struct_types_form.h"
#include "scheme_files/var_binary_reader.h"
#include "variables/struct_holder.h"
#include "variables/value_limits.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "fuzz_support.h"

namespace {

template <class F>
std::string Written(F write) {
  TFuzzOutput out;
  FUZZ_CHECK(write(static_cast<TBaseIO*>(&out)));
  return out.Bytes();
}

// A value cell as a block's data area gives it: unaligned, zeroed.
struct TCell {
  alignas(16) unsigned char bytes[40] = {};
  void* at() { return bytes + 3; }
};

// The variable's record reads back into a new variable of its letter and
// writes the same bytes again.
void CheckRecord(TVar* var) {
  const std::string record = Written([&](TBaseIO* io) { return var->SaveBin(io); });
  std::string copy = record;
  TLocalMemIO in;
  in.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  std::unique_ptr<TVar> back(NewVarOfType(var->TypeLetter(), std::string(), nullptr, true));
  FUZZ_CHECK(back != nullptr);
  FUZZ_CHECK(TVarBinaryReader(&in).Read(*back));
  FUZZ_CHECK(in.GetPosition() == in.GetSize());
  FuzzCheckRewrite(record, Written([&](TBaseIO* io) { return back->SaveBin(io); }),
                   "a variable record");
}

// Values larger than this are loaded and released but not written and read
// back: a few input bytes may ask for a value up to MaxVarValueBytes (a size
// and a fill), and copying such a value several times under the sanitizers
// takes longer than one input may. Small values exercise the same paths.
// The same goes for a large default: the second cell starts with it, so a
// small stored value read over it would make and free the default again.
constexpr int64_t kMaxCheckedValueBytes = int64_t{4} << 20;

// A value read into a cell writes, reads back and compares equal.
void CheckValue(TVar* var, void* cell) {
  if (VarValueBytes(var, cell) > kMaxCheckedValueBytes ||
      var->DefaultValueBytes() > kMaxCheckedValueBytes)
    return;
  const std::string stored = Written([&](TBaseIO* io) { return var->SaveValueBin(cell, io); });
  std::string copy = stored;
  TLocalMemIO in;
  in.Attach(copy.data(), static_cast<int32_t>(copy.size()));
  TCell other;
  var->InitValue(other.at());
  FUZZ_CHECK(var->LoadValueBin(other.at(), &in));
  FuzzCheckRewrite(stored,
                   Written([&](TBaseIO* io) { return var->SaveValueBin(other.at(), io); }),
                   "a stored value");
  in.Seek(0);
  var->CompareValues(cell, &in, 0.0);
  var->ReleaseValue(other.at());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string bytes = in.Rest();
  TLocalMemIO io;
  io.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));

  if (mode % 3 == 2) {
    TStructHolder holder;
    if (ReadStructTypesBin(holder, &io)) {
      const std::string saved = Written([&](TBaseIO* s) { return holder.SaveBin(s); });
      std::string copy = saved;
      TLocalMemIO again;
      again.Attach(copy.data(), static_cast<int32_t>(copy.size()));
      TStructHolder back;
      FUZZ_CHECK(ReadStructTypesBin(back, &again));
      FuzzCheckRewrite(saved, Written([&](TBaseIO* s) { return back.SaveBin(s); }),
                       "a binary type set");
    }
    return 0;
  }

  char letter = 0;
  if (!IOReadChar(&io, letter)) return 0;
  std::unique_ptr<TVar> var(NewVarOfType(letter, std::string(), nullptr, true));
  if (!var) return 0;
  const bool loaded = TVarBinaryReader(&io).Read(*var);
  if (loaded) CheckRecord(var.get());
  if (mode % 3 == 1 && (loaded || (mode & 4))) {
    TCell cell;
    var->InitValue(cell.at());
    if (var->LoadValueBin(cell.at(), &io)) CheckValue(var.get(), cell.at());
    var->DefaultText();
    var->ReleaseValue(cell.at());
  }
  return 0;
}
