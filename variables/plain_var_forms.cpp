// The tails of the plain kinds' binary records: the default as the cell
// would hold it ('D' and 'F' add the default text they keep beside it).
#include <string>
#include <type_traits>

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

template <class TValue, char Letter>
bool TPlainVarOf<TValue, Letter>::SaveBin(TBaseIO* stream) {
  if (!TVar::SaveBin(stream) || !WriteValue(stream, DefValue)) return false;
  if constexpr (std::is_floating_point_v<TValue>) return IOWriteUtf8(stream, this->DefText);
  else return true;
}

template <class TValue, char Letter>
bool TPlainVarOf<TValue, Letter>::LoadBin(TBaseIO* stream) {
  TValue value = 0;
  if (!TVar::LoadBin(stream) || !ReadValue(stream, value)) return false;
  if constexpr (std::is_floating_point_v<TValue>) {
    std::string text;
    if (!IOReadUtf8(stream, text)) return false;
    this->DefText = std::move(text);
  }
  DefValue = value;
  return true;
}

template bool TPlainVarOf<double, 'D'>::SaveBin(TBaseIO*);
template bool TPlainVarOf<double, 'D'>::LoadBin(TBaseIO*);
template bool TPlainVarOf<float, 'F'>::SaveBin(TBaseIO*);
template bool TPlainVarOf<float, 'F'>::LoadBin(TBaseIO*);
template bool TPlainVarOf<int32_t, 'I'>::SaveBin(TBaseIO*);
template bool TPlainVarOf<int32_t, 'I'>::LoadBin(TBaseIO*);
template bool TPlainVarOf<int16_t, 'H'>::SaveBin(TBaseIO*);
template bool TPlainVarOf<int16_t, 'H'>::LoadBin(TBaseIO*);
template bool TPlainVarOf<int8_t, 'C'>::SaveBin(TBaseIO*);
template bool TPlainVarOf<int8_t, 'C'>::LoadBin(TBaseIO*);

bool TLogicalVar::LoadBin(TBaseIO* stream) {
  if (!TCharVar::LoadBin(stream)) return false;
  DefValue = DefValue != 0 ? 1 : 0;
  return true;
}
