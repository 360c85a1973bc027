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

# A static library of shared code, linked into each deliverable that carries it.
function(kav_add_static_library name)
  add_library(${name} STATIC ${ARGN})
endfunction()

# A Qt plug-in: a MODULE without the "lib" prefix in <bin>/plugins. Plug-ins never link CommLink.
function(kav_add_plugin name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${KAV_PLUGIN_DIR}")
  set_property(GLOBAL APPEND PROPERTY KAV_PLUGIN_TARGETS ${name})
endfunction()
