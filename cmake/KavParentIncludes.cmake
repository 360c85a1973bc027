# Run as a build step (cmake -P) for each Qt Core only target (kav_check_qt_core_only): fails
# when one of the files named in LIST, one a line (the target's sources, headers included),
# includes a file through a parent folder ("../"). Such a path reaches past the include
# folders the target's links give it, to a widget header of another library as readily as to
# anything else. Touches STAMP when none does.
#   cmake -DLIST=<file> -DSTAMP=<file> -P KavParentIncludes.cmake
file(STRINGS "${LIST}" sources)
set(faults)
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND faults "${source}: ${line}")
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "A Qt Core only library (kav_qt_core_only) includes through a parent "
    "folder; include by name what its links put on its path:\n  ${faults}")
endif()
file(TOUCH "${STAMP}")
