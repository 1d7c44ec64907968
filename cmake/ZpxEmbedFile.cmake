# Builds a file's bytes into a target: `NAME` and `NAMESize`, declared
# `extern const unsigned char NAME[]; extern const std::size_t NAMESize;`
# where they are read. The source is written again when the file changes.
function(zpx_embed_file target file name)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
  file(WRITE "${out}.new"
    "// Made by the build from ${file}.\n#include <cstddef>\n"
    "extern const unsigned char ${name}[] = {${bytes}};\n"
    "extern const std::size_t ${name}Size = sizeof(${name});\n")
  file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
  file(REMOVE "${out}.new")
  target_sources(${target} PRIVATE "${out}")
endfunction()
