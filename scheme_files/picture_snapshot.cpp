/*
 * Turns a picture into one memory block and back. The writer runs twice, over a counting stream
 * and then over the block, so both runs must write the same bytes. Reading checks the stored
 * length before it goes to the body.
 */
#include "scheme_files/picture_snapshot.h"

#include <cstring>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "pictures/graph_container.h"
#include "scheme_files/picture_binary_reader.h"
#include "scheme_files/picture_binary_writer.h"

std::unique_ptr<TPictureSnapshot> MakePictureSnapshot(TGraphContainer* picture) {
  if (!picture) return nullptr;
  // Measured first, so that the block is made once with its exact size.
  TEmptyIO counter;
  // The 0 holds the place of the length, so the count already includes those four bytes.
  if (!IOWriteInt(&counter, 0) || !TPictureBinaryWriter(&counter).WritePicture(*picture))
    return nullptr;
  const int32_t size = counter.GetPosition();
  auto snapshot = std::make_unique<TPictureSnapshot>(size_t(size));
  TLocalMemIO stream;
  stream.Attach(snapshot->data(), size);
  if (!IOWriteInt(&stream, size) || !TPictureBinaryWriter(&stream).WritePicture(*picture))
    return nullptr;
  stream.Close();
  return snapshot;
}

TGraphContainer* ReadPictureSnapshot(const TPictureSnapshot& snapshot) {
  if (snapshot.size() < 4) return nullptr;
  int32_t size = 0;
  std::memcpy(&size, snapshot.data(), 4);
  // A longer block is accepted; just the stated length is read.
  if (size < 4 || size_t(size) > snapshot.size()) return nullptr;
  TLocalMemIO stream;
  stream.Attach(const_cast<char*>(snapshot.data()), size);
  int32_t skipped = 0;
  if (!IOReadInt(&stream, skipped)) return nullptr;
  return ReadPictureBin(&stream);
}
