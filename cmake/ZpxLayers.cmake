# Layers of the source tree, checked by the compiler.
#
# Every target gets one include root of its own class (its layer, whether it
# holds forms, whether it is a test). The root holds links only to the folders
# that class may use: folders of its own layer and the layers below, and the
# ui/ folders only for forms and their tests. Sources include headers as
# "<folder>/<header>.h" from that root, so a header of a higher layer (or a form
# header in model code) is simply not found and the compile fails.
#
# The roots are written once at the end of configuration, when every folder
# has registered its target.

# Layer of each top-level folder (or of a deeper folder, which then wins over
# its top-level folder's entry). A folder missing here takes the highest
# layer among the targets it depends on (0 without any). Steps inside a
# layer (2.1, 2.2 …) order its folders the same way: a folder sees the
# folders of its own step and the steps and layers below.
set(ZPX_LAYER_TABLE
  model_api=0 platform=0
  foundation=1 interface_texts=1.1
  variables=2 scheme=2 connections=2.1 pictures=2.2 scheme_files=2.3
  execution=3 service_api=3.1 helper_objects=3.1
  editor=4 picture_editor=4 shell=4 library=4 scheme_services=4 network=4 remote=4 structgen=4
  # Outside the stack: they may use every layer.
  tools=9 models=9 fuzz=9 bench=9
  # The uninstaller, the copiers and the table editor stand beside the
  # program: their shared library sees the platform and the foundation only.
  tools/common=1.05 tools/lexigrid=1.06 tools/copier=1.07 tools/uninstaller=1.08)

set(ZPX_INCLUDE_ROOTS_DIR ${PROJECT_BINARY_DIR}/include_roots)

# _zpx_table_layer(<out> <folder>): the table's layer of a folder (relative to
# the source root): the entry of the deepest folder that holds it, or empty.
function(_zpx_table_layer out folder)
  set(_layer "")
  set(_depth -1)
  foreach(_entry IN LISTS ZPX_LAYER_TABLE)
    if(_entry MATCHES "^([^=]+)=([0-9]+(\\.[0-9]+)?)$")
      set(_name ${CMAKE_MATCH_1})
      set(_value ${CMAKE_MATCH_2})
      if(folder STREQUAL _name OR folder MATCHES "^${_name}/")
        string(LENGTH "${_name}" _length)
        if(_length GREATER _depth)
          set(_depth ${_length})
          set(_layer ${_value})
        endif()
      endif()
    endif()
  endforeach()
  set(${out} "${_layer}" PARENT_SCOPE)
endfunction()

# _zpx_deps_layer(<out_layer> <out_ui> <deps...>): the highest layer among the
# registered targets in <deps>, and whether any of them holds forms.
function(_zpx_deps_layer out_layer out_ui)
  set(_layer -1)
  set(_ui OFF)
  foreach(_dep IN LISTS ARGN)
    if(TARGET ${_dep})
      get_target_property(_dep_layer ${_dep} ZPX_LAYER)
      if(NOT _dep_layer STREQUAL "_dep_layer-NOTFOUND" AND _dep_layer GREATER _layer)
        set(_layer ${_dep_layer})
      endif()
      get_target_property(_dep_ui ${_dep} ZPX_UI)
      if(_dep_ui)
        set(_ui ON)
      endif()
    endif()
  endforeach()
  set(${out_layer} ${_layer} PARENT_SCOPE)
  set(${out_ui} ${_ui} PARENT_SCOPE)
endfunction()

# _zpx_folder_class(<out_layer> <out_ui> <folder> <target> <deps...>): layer and
# form-ness of a folder relative to the source root ("interface_texts/ui").
function(_zpx_folder_class out_layer out_ui folder target)
  string(REPLACE "/" ";" _parts "${folder}")
  _zpx_table_layer(_layer "${folder}")
  _zpx_deps_layer(_deps_layer _deps_ui ${ARGN})
  if(_layer STREQUAL "")
    set(_layer ${_deps_layer})
    if(_layer LESS 0)
      set(_layer 0)
    endif()
  endif()
  set(_ui OFF)
  if("ui" IN_LIST _parts OR target MATCHES "_ui$")
    set(_ui ON)
  endif()
  set(${out_layer} ${_layer} PARENT_SCOPE)
  set(${out_ui} ${_ui} PARENT_SCOPE)
endfunction()

# _zpx_root_name(<out> <layer> <ui> <tests>): the include root of a class.
function(_zpx_root_name out layer ui tests)
  set(_name "layer${layer}")
  if(ui)
    string(APPEND _name "_ui")
  endif()
  if(tests)
    string(APPEND _name "_tests")
  endif()
  set(${out} ${ZPX_INCLUDE_ROOTS_DIR}/${_name} PARENT_SCOPE)
endfunction()

# zpx_use_include_root(<target> <layer> <ui> <tests>): gives <target> the include
# root of its class. Targets of ours see only their own root; other consumers
# (benchmarks, programs with a plain add_executable) get the roots of what
# they link.
function(zpx_use_include_root target layer ui tests)
  _zpx_root_name(_root ${layer} ${ui} ${tests})
  set_property(GLOBAL APPEND PROPERTY ZPX_ROOT_CLASSES "${layer}|${ui}|${tests}")
  set_target_properties(${target} PROPERTIES ZPX_INCLUDE_ROOT ${_root})
  get_target_property(_type ${target} TYPE)
  if(NOT _type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} PRIVATE ${_root})
  endif()
  if(NOT tests)
    target_include_directories(${target} INTERFACE
      $<$<NOT:$<BOOL:$<TARGET_PROPERTY:ZPX_INCLUDE_ROOT>>>:${_root}>)
  endif()
  _zpx_defer_roots()
endfunction()

# zpx_register_folder(<target> <folder> <layer> <ui>): records a folder that
# holds a target's headers.
function(zpx_register_folder target folder layer ui)
  set_target_properties(${target} PROPERTIES ZPX_LAYER ${layer} ZPX_UI ${ui})
  set_property(GLOBAL APPEND PROPERTY ZPX_FOLDERS "${folder}|${layer}|${ui}")
endfunction()

function(_zpx_defer_roots)
  get_property(_deferred GLOBAL PROPERTY ZPX_ROOTS_DEFERRED)
  if(NOT _deferred)
    set_property(GLOBAL PROPERTY ZPX_ROOTS_DEFERRED ON)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _zpx_write_include_roots)
  endif()
endfunction()

# _zpx_write_view(<rel> <out> <visible> <hidden>): makes <out> show the source
# folder <rel> as a class sees it. A folder with nothing hidden below it is one
# link; otherwise a real folder of links to its entries, leaving out hidden
# target folders and going down into those that lead to visible ones.
function(_zpx_write_view rel out visible hidden)
  set(_hidden_below OFF)
  foreach(_h IN LISTS hidden)
    if(_h MATCHES "^${rel}/")
      set(_hidden_below ON)
    endif()
  endforeach()
  set(_is_visible OFF)
  if(rel IN_LIST visible)
    set(_is_visible ON)
  endif()
  if(_is_visible AND NOT _hidden_below)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${rel} ${out} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${out})
  file(GLOB _entries LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${rel}
    ${PROJECT_SOURCE_DIR}/${rel}/*)
  foreach(_entry IN LISTS _entries)
    set(_entry_rel ${rel}/${_entry})
    set(_leads_to_visible OFF)
    foreach(_v IN LISTS visible)
      if(_v STREQUAL _entry_rel OR _v MATCHES "^${_entry_rel}/")
        set(_leads_to_visible ON)
      endif()
    endforeach()
    set(_leads_to_hidden OFF)
    foreach(_h IN LISTS hidden)
      if(_h STREQUAL _entry_rel OR _h MATCHES "^${_entry_rel}/")
        set(_leads_to_hidden ON)
      endif()
    endforeach()
    if(_leads_to_visible)
      _zpx_write_view(${_entry_rel} ${out}/${_entry} "${visible}" "${hidden}")
    elseif(_is_visible AND NOT _leads_to_hidden)
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${_entry_rel} ${out}/${_entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(_zpx_write_include_roots)
  get_property(_folders GLOBAL PROPERTY ZPX_FOLDERS)
  get_property(_classes GLOBAL PROPERTY ZPX_ROOT_CLASSES)
  list(REMOVE_DUPLICATES _classes)
  file(REMOVE_RECURSE ${ZPX_INCLUDE_ROOTS_DIR})
  foreach(_class IN LISTS _classes)
    string(REPLACE "|" ";" _c "${_class}")
    list(GET _c 0 _layer)
    list(GET _c 1 _ui)
    list(GET _c 2 _tests)
    set(_visible "")
    set(_hidden "")
    set(_tops "")
    foreach(_f IN LISTS _folders)
      string(REPLACE "|" ";" _fc "${_f}")
      list(GET _fc 0 _folder)
      list(GET _fc 1 _folder_layer)
      list(GET _fc 2 _folder_ui)
      if(_folder_layer LESS_EQUAL _layer AND (_ui OR NOT _folder_ui))
        list(APPEND _visible ${_folder})
        string(REGEX REPLACE "/.*" "" _top "${_folder}")
        list(APPEND _tops ${_top})
      else()
        list(APPEND _hidden ${_folder})
      endif()
    endforeach()
    if(_tests)
      list(APPEND _visible tests)
      list(APPEND _tops tests)
    endif()
    list(REMOVE_DUPLICATES _tops)
    _zpx_root_name(_root ${_layer} ${_ui} ${_tests})
    file(MAKE_DIRECTORY ${_root})
    foreach(_top IN LISTS _tops)
      _zpx_write_view(${_top} ${_root}/${_top} "${_visible}" "${_hidden}")
    endforeach()
  endforeach()
endfunction()
