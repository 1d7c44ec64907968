/*
 * Passes its four arguments unchanged to TPictureTextReader::ReadPictureFile and returns that
 * result as it is.
 */
#include "scheme_files/picture_file_reader.h"

#include "scheme_files/picture_text_reader.h"

TGraphContainer* LoadPictureFile(const QString& fileName, TTextFileStack* errors,
                                 const std::string& prefix, bool* badFormat) {
  return TPictureTextReader::ReadPictureFile(fileName, errors, prefix, badFormat);
}
