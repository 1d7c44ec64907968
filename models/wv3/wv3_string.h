#pragma once
// An owned UTF-8 text in the program's memory (allocated and freed through
// the program's service functions), or null.

namespace wv3 {

class Wv3_String {
 public:
  Wv3_String() = default;
  ~Wv3_String();
  Wv3_String(const Wv3_String&) = delete;
  Wv3_String& operator=(const Wv3_String&) = delete;

  // Frees the old text; a null or empty text leaves the holder null, and so
  // does a copy the program cannot allocate.
  void Assign(const char* text);
  // Null, empty, or only blanks, tabs, carriage returns and line feeds.
  bool IsBlank() const;
  const char* Text() const { return Value; }

 private:
  char* Value = nullptr;
};

}  // namespace wv3
