# Build-wide settings shared by every deliverable.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Static libraries end up inside plug-ins (shared objects) and must not leak symbols.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(KAV_BUILD_TESTS "Build the tests" ON)
option(KAV_BUILD_BENCH "Build the benchmarks" ON)
option(KAV_BUILD_TOOLS "Build the developer tools (image generator)" OFF)
set(KAV_SANITIZE "" CACHE STRING "Comma-separated sanitizers, e.g. address,undefined")
option(KAV_FUZZ "Build the libFuzzer targets (clang only; scripts/fuzz.sh sets it)" OFF)

find_program(KAV_CCACHE ccache)
if(KAV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${KAV_CCACHE}")
endif()

# Warnings are errors in the project's own code, with gcc and clang alike; Qt's and the
# system's headers come in as SYSTEM includes, so their warnings never count. KAV_WERROR=OFF
# lets a newer compiler build while its new warnings are being mended.
option(KAV_WERROR "Treat warnings in the project's own code as errors" ON)
add_compile_options(-Wall -Wextra)
if(KAV_WERROR)
  add_compile_options(-Werror)
endif()
# Qt's byte-array helpers and our fixed frame layouts are full of deliberate narrowing.
add_compile_definitions(QT_DEPRECATED_WARNINGS QT_NO_FOREACH)

# Debug information compressed in objects and binaries: a sanitized test build holds some 150
# programs that each carry the shared libraries, and uncompressed it filled a CI disk.
# gdb and the sanitizers' symbolizer read the compressed sections as they are.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz=zlib KAV_HAS_GZ)
if(KAV_HAS_GZ)
  add_compile_options(-gz=zlib)
  add_link_options(-gz=zlib)
endif()

if(KAV_SANITIZE)
  add_compile_options(-fsanitize=${KAV_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${KAV_SANITIZE})
endif()

# The shipped tree: KAV_Console with libCommLink.so beside it, plug-ins in plugins/,
# compiled translations in Language/.
set(KAV_OUTPUT_DIR "${CMAKE_BINARY_DIR}/bin")
set(KAV_PLUGIN_DIR "${KAV_OUTPUT_DIR}/plugins")
set(KAV_LANGUAGE_DIR "${KAV_OUTPUT_DIR}/Language")
set(KAV_TEST_OUTPUT_DIR "${CMAKE_BINARY_DIR}/tests-bin")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${KAV_OUTPUT_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${KAV_OUTPUT_DIR}")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

# Marks targets as shipped code: every header among their sources must compile on its own
# (kav_check_headers_alone). Static libraries and plug-ins are marked when they are made.
function(kav_production_targets)
  set_property(GLOBAL APPEND PROPERTY KAV_PRODUCTION_TARGETS ${ARGN})
endfunction()

# Marks targets as Qt Core only: the device sides and the byte and file helpers under them.
# kav_check_qt_core_only holds each to linking nothing but Qt5::Core and other such targets, so
# no widget or GUI module reaches their compile lines and a widget include there fails to build,
# and to including nothing through a parent folder, the one path past their include folders.
function(kav_qt_core_only)
  set_property(GLOBAL APPEND PROPERTY KAV_QT_CORE_ONLY_TARGETS ${ARGN})
  # A module-qualified include (<QtWidgets/QWidget>, <QtGui/QColor>) still finds its header
  # through the Qt folder that Qt Core puts on the path. Every GUI and widget header includes
  # <QtGui/qtguiglobal.h> first, so a stand-in for it, found before Qt's, stops them all; it
  # is on the targets' own compile lines (and so their header checks) only, never their users'.
  set(guard "${CMAKE_BINARY_DIR}/qt_core_only")
  file(CONFIGURE OUTPUT "${guard}/QtGui/qtguiglobal.h" CONTENT
    "#error \"Qt GUI and Qt Widgets are not for a Qt Core only library (kav_qt_core_only)\"\n")
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} BEFORE PRIVATE "${guard}")
    endif()
  endforeach()
endfunction()

# Fails the configuration when a target marked by kav_qt_core_only links anything else, PRIVATE
# or PUBLIC. Each such target's own links are checked, so its whole link closure is Qt Core.
# A quoted or angled include with "../" in one of its sources, headers included (every header is
# listed among its target's sources), fails the build: a step before the target's own, run
# again whenever one of those files changes (cmake/KavParentIncludes.cmake).
# Call it once, after every target is made.
function(kav_check_qt_core_only)
  get_property(core_only GLOBAL PROPERTY KAV_QT_CORE_ONLY_TARGETS)
  set(faults)
  foreach(target IN LISTS core_only)
    if(NOT TARGET ${target})
      list(APPEND faults "${target}: marked Qt Core only, but no such target")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      kav_check_parent_includes(${target})
    endif()
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${target} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND links ${passed})
    endif()
    list(REMOVE_DUPLICATES links)
    foreach(link IN LISTS links)
      # A static library passes its PRIVATE links on as $<LINK_ONLY:...>: they count too.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link STREQUAL "Qt5::Core" OR link IN_LIST core_only)
        continue()
      endif()
      list(APPEND faults "${target} links ${link}")
    endforeach()
  endforeach()
  if(faults)
    list(REMOVE_DUPLICATES faults)
    list(JOIN faults "\n  " faults)
    message(SEND_ERROR "Qt Core only targets may link only Qt5::Core and other Qt Core only "
      "targets (kav_qt_core_only):\n  ${faults}")
  endif()
endfunction()

# The build step of kav_check_qt_core_only that scans one target's own sources for "../".
function(kav_check_parent_includes target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(files)
  foreach(source IN LISTS sources)
    get_filename_component(file "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    string(FIND "${file}" "${CMAKE_BINARY_DIR}/" generated)
    if(file MATCHES "\\.(h|cpp)$" AND NOT generated EQUAL 0)
      list(APPEND files "${file}")
    endif()
  endforeach()
  set(dir "${CMAKE_BINARY_DIR}/qt_core_only")
  list(JOIN files "\n" listed)
  file(CONFIGURE OUTPUT "${dir}/${target}.sources" CONTENT "${listed}\n" @ONLY)
  set(script "${PROJECT_SOURCE_DIR}/cmake/KavParentIncludes.cmake")
  add_custom_command(OUTPUT "${dir}/${target}.includes"
    COMMAND "${CMAKE_COMMAND}" "-DLIST=${dir}/${target}.sources" "-DSTAMP=${dir}/${target}.includes"
      -P "${script}"
    DEPENDS ${files} "${dir}/${target}.sources" "${script}"
    COMMENT "Checking that ${target} includes nothing through a parent folder"
    VERBATIM)
  add_custom_target(parent_includes_${target} DEPENDS "${dir}/${target}.includes")
  add_dependencies(${target} parent_includes_${target})
endfunction()

# A static library of shared code, linked into each deliverable that carries it.
function(kav_add_static_library name)
  add_library(${name} STATIC ${ARGN})
  kav_production_targets(${name})
endfunction()

# A Qt plug-in: a MODULE without the "lib" prefix in <bin>/plugins. Plug-ins never link CommLink.
function(kav_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${KAV_PLUGIN_DIR}")
  set_property(GLOBAL APPEND PROPERTY KAV_PLUGIN_TARGETS ${name})
  kav_production_targets(${name})
endfunction()

# Every header of the production targets compiles on its own, whatever its includers include
# first: for each header a source that includes it twice (the second time tests its include
# guard), compiled as part of the OBJECT library header_check_<target> with the include
# folders, definitions and libraries of the first target that lists the header. Nothing is
# linked or run; a header that does not compile alone fails the build, and one in the
# production folders that no target lists fails the configuration. Call it once, after every
# production target is made.
function(kav_check_headers_alone)
  get_property(targets GLOBAL PROPERTY KAV_PRODUCTION_TARGETS)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/header_check")
  set(checked)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(checks)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.h$")
        continue()
      endif()
      get_filename_component(header "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      if(header IN_LIST checked)
        continue()
      endif()
      list(APPEND checked "${header}")
      file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${header}")
      string(MAKE_C_IDENTIFIER "${name}" name)
      set(check "${dir}/${name}.cpp")
      file(CONFIGURE OUTPUT "${check}" CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
      list(APPEND checks "${check}")
    endforeach()
    if(NOT checks)
      continue()
    endif()
    set(library header_check_${target})
    add_library(${library} OBJECT ${checks})
    set_target_properties(${library} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(${library} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${library} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(libraries)
      target_link_libraries(${library} PRIVATE ${libraries})
    endif()
  endforeach()

  # A header that no target lists would go unchecked: every header in the top folders of the
  # production targets has to be listed among its target's sources.
  set(folders)
  foreach(target IN LISTS targets)
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${source_dir}")
    string(REGEX REPLACE "/.*" "" folder "${folder}")
    list(APPEND folders "${folder}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(unlisted)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE headers "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    foreach(header IN LISTS headers)
      if(NOT header IN_LIST checked)
        list(APPEND unlisted "${header}")
      endif()
    endforeach()
  endforeach()
  if(unlisted)
    list(JOIN unlisted "\n  " unlisted)
    message(SEND_ERROR "Headers no production target lists, so none checks that they compile "
      "alone; list each among its target's sources:\n  ${unlisted}")
  endif()
endfunction()

# A fuzz target (over a parser, or over the hub on fake transports), from one source defining
# LLVMFuzzerTestOneInput (and LLVMFuzzerInitialize): the test fuzz_replay_<name> runs it over
# every file of the committed corpus on each test run, under any compiler; with KAV_FUZZ under
# clang the libFuzzer program fuzz_<name> is built into <build>/fuzz-bin too, with
# fuzz_<name>.seeds beside it naming the corpus for scripts/fuzz.sh. For use under tests/ (it
# makes its test with kav_add_test).
#   kav_add_fuzz_target(<name> SOURCE <file> CORPUS <folder> [LIBS <libraries...>])
function(kav_add_fuzz_target name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS" ${ARGN})
  get_filename_component(source "${F_SOURCE}" ABSOLUTE)
  get_filename_component(corpus "${F_CORPUS}" ABSOLUTE)
  kav_add_test(fuzz_replay_${name}
    SOURCES "${source}" "${PROJECT_SOURCE_DIR}/tests/support/fuzzreplay_main.cpp"
    LIBS ${F_LIBS})
  target_compile_definitions(fuzz_replay_${name} PRIVATE KAV_FUZZ_CORPUS="${corpus}")
  if(KAV_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(bin "${CMAKE_BINARY_DIR}/fuzz-bin")
    add_executable(fuzz_${name} "${source}")
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${bin}")
    file(WRITE "${bin}/fuzz_${name}.seeds" "${corpus}\n")
  endif()
endfunction()

# The compiled translations of one deliverable for tests that switch language: <base>_*.qm of
# every language, compiled from <ts folder>/<base>_*.ts into a folder of the build tree once,
# however many tests use them (a test does not need the program's Language folder built). Each
# target named gets the folder as KAV_TEST_QM_DIR.
#   kav_test_qm_folder(<base> <ts folder> <test targets...>)
function(kav_test_qm_folder base ts_dir)
  get_filename_component(ts_dir "${ts_dir}" ABSOLUTE)
  set(dir "${CMAKE_BINARY_DIR}/test_qm/${base}")
  set(target "${base}_test_qm")
  if(NOT TARGET ${target})
    set(qm_files)
    foreach(lang IN LISTS KAV_TS_LANGUAGES)
      kav_compile_translation("${ts_dir}/${base}_${lang}.ts" "${dir}/${base}_${lang}.qm")
      list(APPEND qm_files "${dir}/${base}_${lang}.qm")
    endforeach()
    add_custom_target(${target} DEPENDS ${qm_files})
  endif()
  foreach(test IN LISTS ARGN)
    add_dependencies(${test} ${target})
    target_compile_definitions(${test} PRIVATE KAV_TEST_QM_DIR="${dir}")
  endforeach()
endfunction()
