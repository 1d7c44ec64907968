include(${CMAKE_CURRENT_LIST_DIR}/ZpxLayers.cmake)

# Precompiled headers: the standard library, Qt and GoogleTest headers most
# sources use, compiled once per kind of target and shared by every target of
# that kind. Project headers never go in: they change too often.
set(ZPX_PCH_CORE
  <cstddef> <cstdint> <cstdlib> <cstring> <algorithm> <atomic> <functional>
  <limits> <memory> <new> <optional> <string> <string_view> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QString>
  <QStringList>)
set(ZPX_PCH_WIDGETS
  <QAbstractButton> <QApplication> <QComboBox> <QDialog> <QImage> <QPainter>
  <QPushButton> <QWidget>)
set(ZPX_PCH_TESTS <gtest/gtest.h> <QTemporaryDir>)

# A source file for targets that exist only to own a precompiled header.
set(_zpx_anchor ${PROJECT_BINARY_DIR}/zpx_pch_anchor.cpp)
if(NOT EXISTS ${_zpx_anchor})
  file(WRITE ${_zpx_anchor} "// Owns a precompiled header shared by other targets.\n")
endif()

# _zpx_pch_owner(<out> <kind>): the target that owns the precompiled header of a
# kind of library (core, widgets), made on first use.
function(_zpx_pch_owner out kind)
  set(_owner zpx_pch_${kind})
  if(NOT TARGET ${_owner})
    add_library(${_owner} OBJECT ${_zpx_anchor})
    if(kind STREQUAL "widgets")
      target_link_libraries(${_owner} PRIVATE Qt6::Widgets)
      target_precompile_headers(${_owner} PRIVATE ${ZPX_PCH_CORE} ${ZPX_PCH_WIDGETS})
    else()
      target_link_libraries(${_owner} PRIVATE Qt6::Core)
      target_precompile_headers(${_owner} PRIVATE ${ZPX_PCH_CORE})
    endif()
  endif()
  set(${out} ${_owner} PARENT_SCOPE)
endfunction()

# _zpx_test_main(<out> <widgets>): the GoogleTest entry point, compiled once for
# all test executables of its kind; it also owns their precompiled header.
# Executables are position-independent executables (-fPIE), and a precompiled
# header only serves sources compiled with the same setting.
function(_zpx_test_main out widgets)
  if(widgets)
    set(_main zpx_test_main_widgets)
  else()
    set(_main zpx_test_main)
  endif()
  if(NOT TARGET ${_main})
    set(_source ${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp)
    if(widgets)
      # The switch is defined in a source of its own: a macro the precompiled
      # header was built with would have to be defined in every test too.
      set(_source ${PROJECT_BINARY_DIR}/zpx_test_main_widgets.cpp)
      file(CONFIGURE OUTPUT ${_source} CONTENT
        "#define ZPX_TEST_WIDGETS\n#include \"${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp\"\n")
    endif()
    add_library(${_main} OBJECT ${_source})
    set_target_properties(${_main} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    # It keeps the process's numbers as every program does (platform/).
    target_link_libraries(${_main} PUBLIC platform)
    zpx_use_include_root(${_main} 0 OFF ON)
    # Test code is compiled without optimisation (the libraries it tests keep
    # theirs): it runs for seconds, and optimising it costs much of a cold
    # build. The precompiled header is built alike, so the tests can use it.
    target_compile_options(${_main} PRIVATE -fPIE ${ZPX_TEST_OPT})
    target_link_libraries(${_main} PUBLIC Qt6::Gui GTest::gtest GTest::gmock)
    if(widgets)
      target_link_libraries(${_main} PUBLIC Qt6::Widgets)
    endif()
    if(ZPX_PCH)
      if(widgets)
        target_precompile_headers(${_main} PRIVATE
          ${ZPX_PCH_CORE} ${ZPX_PCH_WIDGETS} ${ZPX_PCH_TESTS})
      else()
        target_precompile_headers(${_main} PRIVATE ${ZPX_PCH_CORE} ${ZPX_PCH_TESTS})
      endif()
    endif()
  endif()
  set(${out} ${_main} PARENT_SCOPE)
endfunction()

# zpx_use_test_pch(<target>): a test executable made without zpx_add_test
# takes the precompiled header of the tests of its kind (with widgets when it
# links Qt Widgets). Its own code must be compiled as theirs is (ZPX_TEST_OPT);
# sources compiled otherwise must skip the header.
function(zpx_use_test_pch target)
  if(NOT ZPX_PCH)
    return()
  endif()
  get_target_property(_libs ${target} LINK_LIBRARIES)
  set(_widgets OFF)
  if("Qt6::Widgets" IN_LIST _libs)
    set(_widgets ON)
  endif()
  _zpx_test_main(_main ${_widgets})
  # The header was made with Qt Gui's and GoogleTest's definitions.
  target_link_libraries(${target} PRIVATE Qt6::Gui GTest::gtest)
  target_precompile_headers(${target} REUSE_FROM ${_main})
endfunction()

# zpx_add_library(<name> [DEPS <targets...>])
# One static library per subsystem folder: every .cpp directly in the folder
# (forms in a ui/ subfolder get a target of their own). The folder's layer
# comes from its name (ZpxLayers.cmake); its sources can include headers of its
# own layer and the layers below only.
function(zpx_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  _zpx_folder_class(_layer _ui "${_folder}" ${name} ${ARG_DEPS})
  if(NOT _sources)
    # A subsystem still without sources: headers only.
    add_library(${name} INTERFACE ${_headers})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} STATIC ${_sources} ${_headers})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(ZPX_PCH)
      if(_ui)
        _zpx_pch_owner(_owner widgets)
      else()
        _zpx_pch_owner(_owner core)
      endif()
      target_precompile_headers(${name} REUSE_FROM ${_owner})
    endif()
  endif()
  zpx_register_folder(${name} "${_folder}" ${_layer} ${_ui})
  zpx_use_include_root(${name} ${_layer} ${_ui} OFF)
endfunction()

# The command prefix that runs a test with a home, a run-time folder and a
# temporary folder of its own (see private_user_folders.sh): the tests that
# start the program do not meet each other's programs and run side by side.
set(ZPX_PRIVATE_USER_FOLDERS sh ${PROJECT_SOURCE_DIR}/cmake/private_user_folders.sh)

# zpx_add_test(<name> [WIDGETS] [PRIVATE_USER_FOLDERS] [COMMON <names...>]
#              [DEPS <targets...>])
# One GoogleTest executable per subsystem test folder. WIDGETS gives the
# tests a QApplication instead of a QGuiApplication; PRIVATE_USER_FOLDERS
# runs them through ZPX_PRIVATE_USER_FOLDERS (tests that start the program);
# COMMON names the shared fakes of tests/common/ (<name>.cpp) the tests use.
# The tests of a subsystem see the headers their subsystem sees (and those of
# a higher layer they link), and the test helpers under tests/.
function(zpx_add_test name)
  cmake_parse_arguments(ARG "WIDGETS;PRIVATE_USER_FOLDERS" "" "DEPS;COMMON" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  foreach(_common IN LISTS ARG_COMMON)
    list(APPEND _sources ${PROJECT_SOURCE_DIR}/tests/common/${_common}.cpp)
  endforeach()
  string(REGEX REPLACE "_tests?$" "" _subject ${name})
  if(TARGET ${_subject})
    get_target_property(_layer ${_subject} ZPX_LAYER)
    get_target_property(_ui ${_subject} ZPX_UI)
  endif()
  if(NOT TARGET ${_subject} OR _layer STREQUAL "_layer-NOTFOUND")
    _zpx_deps_layer(_layer _ui ${ARG_DEPS})
    if(_layer LESS 0)
      set(_layer 9)
    endif()
  else()
    # Tests that read and write their subsystem's items through the file
    # forms above it (the pictures' readers in scheme_files/) see the
    # layers they link.
    _zpx_deps_layer(_deps_layer _deps_ui ${ARG_DEPS})
    if(_deps_layer GREATER _layer)
      set(_layer ${_deps_layer})
    endif()
  endif()
  if(ARG_WIDGETS)
    set(_ui ON)
  endif()
  _zpx_test_main(_main ${ARG_WIDGETS})
  # The executable's own start-up: the foundation's messages and translated
  # texts go through the interface texts wherever the tests link them.
  set(_setup ${CMAKE_CURRENT_BINARY_DIR}/${name}_setup.cpp)
  if("interface_texts" IN_LIST ARG_DEPS)
    set(_texts_header "interface_texts/interface_text_services.h")
    get_target_property(_texts_layer interface_texts ZPX_LAYER)
    if(_layer LESS _texts_layer)
      # The foundation's tests link the texts without seeing their headers.
      set(_texts_header "${PROJECT_SOURCE_DIR}/${_texts_header}")
    endif()
    set(_setup_text "#include \"${_texts_header}\"\n\nvoid ZpxTestSetUp() { InstallInterfaceTextServices(); }\n")
  else()
    set(_setup_text "void ZpxTestSetUp() {}\n")
  endif()
  file(CONFIGURE OUTPUT ${_setup} CONTENT "${_setup_text}")
  add_executable(${name} ${_sources} ${_setup})
  # Test files are larger than most sources: their batches have a size of
  # their own (ZPX_TEST_UNITY_BATCH_SIZE), smaller for a short rebuild after
  # an edit of one test, larger for a short cold build.
  if(ZPX_UNITY_BATCH_SIZE GREATER ZPX_TEST_UNITY_BATCH_SIZE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${ZPX_TEST_UNITY_BATCH_SIZE})
  endif()
  target_link_libraries(${name} PRIVATE ${_main} ${ARG_DEPS} Qt6::Gui GTest::gtest GTest::gmock)
  if(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
  endif()
  if(ZPX_PCH)
    target_precompile_headers(${name} REUSE_FROM ${_main})
  endif()
  target_compile_options(${name} PRIVATE ${ZPX_TEST_OPT})
  # GCC 12 reports copies inside libstdc++'s strings (operator+ on
  # temporaries) as out of bounds when inlined into test bodies.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  zpx_use_include_root(${name} ${_layer} ${_ui} ON)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set(_launcher)
  if(ARG_PRIVATE_USER_FOLDERS)
    set(_launcher ${ZPX_PRIVATE_USER_FOLDERS})
  endif()
  if(ZPX_CTEST_PER_CASE)
    if(_launcher)
      # The discovered tests run through the target's launcher.
      set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${_launcher}")
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    # One run of the executable for all its tests: a process per test would
    # start Qt hundreds of times, several times the tests' own run time.
    add_test(NAME ${name} COMMAND ${_launcher} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()

# The command that runs a test under its own virtual X server, with user
# folders of its own (ZPX_PRIVATE_USER_FOLDERS), on a free
# display number (see xvfb_run_free_display.sh: a number counts as taken
# while its lock file or its socket exists). Every test starts its search at
# a number of its own, five apart, and the numbers of one build directory
# lie in a band of their own (chosen by the directory's path, room for fifty
# tests), so that the tests of two builds running at the same time seldom
# search the same numbers. The server keeps running as it is when its last client leaves
# (-noreset): a server that resets then drops a client that connects during
# the reset, as the next program a test starts often does.
function(zpx_xvfb_run out)
  get_property(_display GLOBAL PROPERTY ZPX_XVFB_NEXT_DISPLAY)
  if(NOT _display)
    string(MD5 _hash "${CMAKE_BINARY_DIR}")
    string(SUBSTRING "${_hash}" 0 4 _hash)
    math(EXPR _band "0x${_hash} % 250")
    math(EXPR _display "200 + ${_band} * 250")
  endif()
  math(EXPR _next "${_display} + 5")
  set_property(GLOBAL PROPERTY ZPX_XVFB_NEXT_DISPLAY ${_next})
  set(${out} ${ZPX_PRIVATE_USER_FOLDERS}
      sh ${PROJECT_SOURCE_DIR}/cmake/xvfb_run_free_display.sh ${ZPX_XVFB_RUN} ${_display}
      -s "-screen 0 1280x1024x24 -noreset" PARENT_SCOPE)
endfunction()
