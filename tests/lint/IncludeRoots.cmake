# Fails when a source includes untDriver.h or fmuMain.h by its bare name: both programs have a unit of
# each name, and only the path from the repository's root says which one is meant.
file(GLOB_RECURSE sources ${ROOT}/common/* ${ROOT}/emulator/* ${ROOT}/bench/* ${ROOT}/wizard/* ${ROOT}/tests/*
     ${ROOT}/benchmarks/*)
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
set(bare "")
foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^#include \"(untDriver|fmuMain)\\.h\"")
    if(lines)
        list(APPEND bare ${source})
    endif()
endforeach()
if(bare)
    list(JOIN bare "\n  " list)
    message(FATAL_ERROR "Include untDriver.h and fmuMain.h from the repository's root in:\n  ${list}")
endif()
