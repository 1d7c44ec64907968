# ZPX_FUZZ: every target is built with clang's coverage instrumentation for
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, so that the fuzz
# targets under fuzz/ see into the libraries they drive. Use a build folder of
# its own (scripts/fuzz.sh uses build-fuzz/).
if(ZPX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZPX_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  set(_zpx_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_compile_options(${_zpx_sanitizers} -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
  add_link_options(${_zpx_sanitizers})
endif()
