/*
 * Separates a plain view of doubles from the arrays that own their storage. Code that only reads
 * or writes elements takes the view, and an owning double array can be passed there directly
 * because it derives from it. The arrays cannot be copied, which keeps one owner per block;
 * contents are transferred with Assign.
 */
#pragma once
// Growable arrays of numbers: the owned vector of doubles that the
// integrators work on and an array of 32-bit integers.

#include <cstdint>

namespace stovik {

// A view of doubles (not owned): what integrators and matrices take.
class TGeneralDoubleVector {
 public:
  TGeneralDoubleVector() = default;
  // Keeps the caller's pointer, which must outlive the view; the view never frees it.
  TGeneralDoubleVector(double* items, int32_t count) : Items(items), Count(count) {}
  virtual ~TGeneralDoubleVector() = default;
  double* Items = nullptr;
  int32_t Count = 0;
};

// Items must come from this class's own allocations, because the destructor releases it with
// delete[].
class TDoubleArray : public TGeneralDoubleVector {
 public:
  TDoubleArray() = default;
  TDoubleArray(const TDoubleArray&) = delete;
  TDoubleArray& operator=(const TDoubleArray&) = delete;
  ~TDoubleArray() override { Clear(); }

  int32_t GrowTo(int32_t n);
  void Clear();
  // With empty true the room is prepared but Count becomes 0.
  void Resize(int32_t n, bool empty);
  void ResizeFill(int32_t n);
  void SetCountFill(int32_t n, bool fill);
  void Push(double x);
  void SetCount(int32_t n);
  void Insert(int32_t index, double x);
  void Delete(int32_t index);
  void SwapDelete(int32_t index);
  void Assign(const TDoubleArray* other);
  void SetAt(int32_t index, double x);
  bool AssignRaw(int32_t n, const double* values);

  // Slots allocated in Items; Count may be lower, and the slots beyond it hold no meaningful
  // values.
  int32_t Capacity = 0;
  // Spare slots added at each growth by Push, Insert, SetCount and GrowTo; Assign overwrites it.
  int32_t GrowBy = 10;
  double FillValue = 0;
};

// Stands apart from the view class and has a growth step fixed for all instances.
class TIntegerArray {
 public:
  static constexpr int32_t kGrowBy = 10;
  TIntegerArray() = default;
  TIntegerArray(const TIntegerArray&) = delete;
  TIntegerArray& operator=(const TIntegerArray&) = delete;
  ~TIntegerArray() { Clear(); }

  int32_t GrowTo(int32_t n);
  void Clear();
  void Resize(int32_t n);
  void ResizeFill(int32_t n, int32_t value);
  void SetCountFill(int32_t n, int32_t value);
  void Push(int32_t x);
  void SetCount(int32_t n);
  void Insert(int32_t index, int32_t x);
  void Delete(int32_t index);
  void SwapDelete(int32_t index);
  void Assign(const TIntegerArray* other);
  int32_t IndexOf(int32_t v) const;
  void AddUnique(int32_t v);

  int32_t* Items = nullptr;
  int32_t Capacity = 0;
  int32_t Count = 0;
};

}  // namespace stovik
