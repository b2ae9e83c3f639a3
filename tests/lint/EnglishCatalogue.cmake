# Fails when a text the programs translate has no English entry: an English user would read it in
# Russian. GetRes takes a literal or a text marked with N_ where it is written (in a table, or handed to
# a helper), nothing else (common/gnugettext.h), so the literals of the two calls are every text the
# programs translate.
# Arguments: ROOT (the repository), CATALOGUE (the .po file), WORK (a folder for the extracted texts) and
# the tools XGETTEXT, MSGCMP, MSGMERGE, MSGATTRIB.
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/common/* ${ROOT}/bench/* ${ROOT}/wizard/*)
list(FILTER sources INCLUDE REGEX "\\.(h|cpp)$")
list(SORT sources)
list(JOIN sources "\n" list)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/sources.txt "${list}\n")

# xgettext warns about the CR LF of two message-box texts; those are catalogued as they are, so its
# warnings are shown only when it fails.
execute_process(
    COMMAND ${XGETTEXT} -k --keyword=GetRes --keyword=N_ --language=C++ --from-code=UTF-8 --no-wrap --directory=${ROOT}
            --files-from=${WORK}/sources.txt --output=${WORK}/programs.pot
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed:\n${errors}")
endif()

# msgcmp counts an untranslated or fuzzy entry as missing. Entries no literal uses are left alone.
execute_process(
    COMMAND ${MSGCMP} --no-fuzzy-matching ${CATALOGUE} ${WORK}/programs.pot
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE comparison)
if(result EQUAL 0)
    return()
endif()

# The catalogue's entries for every extracted text; those without English, or marked fuzzy, are the
# missing texts, each with where the programs use it.
function(entries filter out)
    execute_process(
        COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --no-wrap --output-file=- ${CATALOGUE} ${WORK}/programs.pot
        COMMAND ${MSGATTRIB} ${filter} --no-obsolete --no-wrap
        OUTPUT_VARIABLE text ERROR_QUIET)
    # The header entry ends at the first empty line.
    string(FIND "${text}" "\n\n" header)
    if(header EQUAL -1)
        set(${out} "" PARENT_SCOPE)
    else()
        math(EXPR header "${header} + 2")
        string(SUBSTRING "${text}" ${header} -1 text)
        set(${out} "${text}" PARENT_SCOPE)
    endif()
endfunction()
entries(--untranslated untranslated)
entries(--only-fuzzy fuzzy)
if("${untranslated}${fuzzy}" STREQUAL "")
    message(FATAL_ERROR "msgcmp failed:\n${comparison}")
endif()
# Where each is used and its msgid, one text after another.
string(REGEX REPLACE "msgstr \"[^\n]*\n(\"[^\n]*\n)*\n?" "" missing "${untranslated}${fuzzy}")
string(REGEX MATCHALL "(^|\n)msgid " ids "${missing}")
list(LENGTH ids count)
message("${missing}")
message(FATAL_ERROR "${count} texts the programs translate have no English entry in ${CATALOGUE} (listed above)")
