// The tails of the plain kinds' binary records: the default as the cell
// would hold it ('D' and 'F' add the default text they keep beside it).
#include <string>

#include "foundation/binary_values.h"
#include "variables/plain_vars.h"

namespace {

template <class T>
bool WriteValue(TBaseIO* stream, T value) {
  return stream && stream->Write(&value, static_cast<int32_t>(sizeof value));
}

template <class T>
bool ReadValue(TBaseIO* stream, T& value) {
  T read{};
  if (!stream || !stream->Read(&read, static_cast<int32_t>(sizeof read))) return false;
  value = read;
  return true;
}

}  // namespace

bool TDoubleVar::SaveBin(TBaseIO* stream) {
  return TVar::SaveBin(stream) && WriteValue(stream, DefValue) && IOWriteUtf8(stream, DefText);
}

bool TDoubleVar::LoadBin(TBaseIO* stream) {
  double value = 0.0;
  std::string text;
  if (!TVar::LoadBin(stream) || !ReadValue(stream, value) || !IOReadUtf8(stream, text))
    return false;
  DefValue = value;
  DefText = text;
  return true;
}

bool TFloatVar::SaveBin(TBaseIO* stream) {
  return TVar::SaveBin(stream) && WriteValue(stream, DefValue) && IOWriteUtf8(stream, DefText);
}

bool TFloatVar::LoadBin(TBaseIO* stream) {
  float value = 0.0f;
  std::string text;
  if (!TVar::LoadBin(stream) || !ReadValue(stream, value) || !IOReadUtf8(stream, text))
    return false;
  DefValue = value;
  DefText = text;
  return true;
}

bool TIntVar::SaveBin(TBaseIO* stream) { return TVar::SaveBin(stream) && WriteValue(stream, DefValue); }
bool TIntVar::LoadBin(TBaseIO* stream) { return TVar::LoadBin(stream) && ReadValue(stream, DefValue); }

bool TShortVar::SaveBin(TBaseIO* stream) {
  return TVar::SaveBin(stream) && WriteValue(stream, DefValue);
}
bool TShortVar::LoadBin(TBaseIO* stream) {
  return TVar::LoadBin(stream) && ReadValue(stream, DefValue);
}

bool TCharVar::SaveBin(TBaseIO* stream) { return TVar::SaveBin(stream) && WriteValue(stream, DefValue); }
bool TCharVar::LoadBin(TBaseIO* stream) { return TVar::LoadBin(stream) && ReadValue(stream, DefValue); }

bool TLogicalVar::LoadBin(TBaseIO* stream) {
  if (!TCharVar::LoadBin(stream)) return false;
  DefValue = DefValue != 0 ? 1 : 0;
  return true;
}
