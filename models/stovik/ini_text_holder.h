#pragma once
// A holder of ini sections for a block's saved text: filled from the text
// when loading, handed to the program when saving, and always deleted when
// it goes, also when reading or writing throws.

namespace stovik {

class TIniTextHolder {
 public:
  // Filled from `text` when one is given (loading); empty otherwise.
  explicit TIniTextHolder(const char* text = nullptr);
  ~TIniTextHolder();
  TIniTextHolder(const TIniTextHolder&) = delete;
  TIniTextHolder& operator=(const TIniTextHolder&) = delete;

  // Null when the program could not make one.
  void* Get() const { return holder_; }
  explicit operator bool() const { return holder_ != nullptr; }
  // Hands the sections written so far to the program as the block's text.
  void Commit();

 private:
  void* holder_ = nullptr;
};

}  // namespace stovik
