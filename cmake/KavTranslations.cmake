# Translations of the console's deliverables.
#
#   kav_add_translations(<target> <base name> <source dir>...)
#
# keeps <base>_English.ts, <base>_Chinese.ts and <base>_ChineseTrad.ts in the "translations"
# folder beside the calling CMakeLists.txt, compiles them into <bin>/Language/<base>_*.qm with
# the target, and fails the build when a text that tr() (or translate()) shows in the given
# source folders has no finished translation in any of the three files. Source folders are
# scanned whole (relative ones are taken from the top of the tree); name every folder whose
# code the target carries, shared widgets included (Comm_File/OwnerComponent,
# Comm_File/PaintCell).
#
# Missing .ts files are created at configure time, every text unfinished. After adding texts,
# build the target kav_lupdate (refreshes every .ts in the tree), translate what is unfinished
# (Qt Linguist or an editor; `kav_tstool fill` copies translations from another file, through
# OpenCC for traditional Chinese) and build again.
include_guard(GLOBAL)

add_executable(kav_tstool "${CMAKE_CURRENT_LIST_DIR}/tstool/tstool.cpp")
target_link_libraries(kav_tstool PRIVATE Qt5::Core)
set_target_properties(kav_tstool PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/buildtools")

add_custom_target(kav_lupdate COMMENT "Refreshing the .ts files from the sources")

set(KAV_TS_LANGUAGES English Chinese ChineseTrad)
set(KAV_TS_LANGUAGE_CODES en zh_CN zh_TW)

# The rule that compiles one .ts file into a .qm file, its folder made as needed.
function(kav_compile_translation ts qm)
  get_filename_component(qm_dir "${qm}" DIRECTORY)
  add_custom_command(OUTPUT "${qm}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${qm_dir}"
    COMMAND Qt5::lrelease -silent "${ts}" -qm "${qm}"
    DEPENDS "${ts}"
    VERBATIM)
endfunction()

function(kav_add_translations target base)
  if(NOT ARGN)
    message(FATAL_ERROR "kav_add_translations(${target} ${base}): name the source folders")
  endif()
  set(dirs)
  set(sources)
  foreach(dir IN LISTS ARGN)
    if(NOT IS_ABSOLUTE "${dir}")
      set(dir "${PROJECT_SOURCE_DIR}/${dir}")
    endif()
    if(NOT IS_DIRECTORY "${dir}")
      message(FATAL_ERROR "kav_add_translations(${target}): no folder ${dir}")
    endif()
    list(APPEND dirs "${dir}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.ui")
    list(APPEND sources ${found})
  endforeach()

  get_target_property(lupdate Qt5::lupdate IMPORTED_LOCATION)
  set(ts_dir "${CMAKE_CURRENT_SOURCE_DIR}/translations")
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${target}_translations")
  set(ts_files)
  set(qm_files)
  foreach(lang code IN ZIP_LISTS KAV_TS_LANGUAGES KAV_TS_LANGUAGE_CODES)
    set(ts "${ts_dir}/${base}_${lang}.ts")
    if(NOT EXISTS "${ts}")
      file(MAKE_DIRECTORY "${ts_dir}")
      execute_process(COMMAND "${lupdate}" -silent -locations none -target-language ${code}
                              ${dirs} -ts "${ts}"
                      RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "lupdate could not create ${ts}")
      endif()
      message(STATUS "Created ${ts}: translate its texts, the build checks them")
    endif()
    set(qm "${KAV_LANGUAGE_DIR}/${base}_${lang}.qm")
    kav_compile_translation("${ts}" "${qm}")
    list(APPEND ts_files "${ts}")
    list(APPEND qm_files "${qm}")
  endforeach()

  # lupdate lists what the sources show today; the checker wants each of those finished in
  # every file.
  set(stamp "${work}/checked.stamp")
  add_custom_command(OUTPUT "${stamp}"
    BYPRODUCTS "${work}/sources.ts"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${work}"
    COMMAND ${CMAKE_COMMAND} -E remove -f "${work}/sources.ts"
    COMMAND Qt5::lupdate -silent -locations none ${dirs} -ts "${work}/sources.ts"
    COMMAND kav_tstool check "${work}/sources.ts" ${ts_files}
    COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
    DEPENDS ${sources} ${ts_files} kav_tstool
    COMMENT "Checking the translations of ${target}"
    VERBATIM)
  add_custom_target(${target}_translations ALL DEPENDS "${stamp}" ${qm_files})
  add_dependencies(${target} ${target}_translations)

  add_custom_target(${target}_lupdate
    COMMAND Qt5::lupdate -silent -no-obsolete -locations none ${dirs} -ts ${ts_files}
    COMMENT "Refreshing ${base}_*.ts"
    VERBATIM)
  add_dependencies(kav_lupdate ${target}_lupdate)
endfunction()
