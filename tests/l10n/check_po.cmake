# SPDX-License-Identifier: GPL-3.0-or-later
# Makes orvel-docx2txt's template from its sources with xgettext and fails when the committed
# template differs from it, or when a shipped language's catalogue is missing, has an entry
# untranslated, fuzzy (a changed text whose translation nobody reviewed: msgfmt leaves it out) or
# gone from the sources, or a translation whose printf directives differ from the English
# (run the update target: orvel-docx2txt_update_po).
#   cmake -DXGETTEXT=... -DMSGCMP=... -DMSGFMT=... "-DSOURCES=a.cpp;b.cpp" -DPOT=... "-DPO_FILES=a.po|b.po"
#         -DWORK=... -DUPDATE_SCRIPT=... -P check_po.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DXGETTEXT=${XGETTEXT} "-DSOURCES=${SOURCES}" -DVERSION=0
    -DWORK=${WORK} -DCHECK_ONLY=ON -P ${UPDATE_SCRIPT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot make the template from the sources: ${output}")
endif()
set(fresh "${WORK}/orvel-docx2txt.pot")
set(problems "")

# Runs msgcmp DEF REF, where every text of REF must be in DEF (translated unless OPTIONS say).
function(compare def ref what)
  execute_process(COMMAND "${MSGCMP}" ${ARGN} "${def}" "${ref}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(APPEND problems "\n${what}:\n${output}")
    set(problems "${problems}" PARENT_SCOPE)
  endif()
endfunction()

compare("${POT}" "${fresh}" "translations/orvel-docx2txt.pot lacks texts of the sources" --use-fuzzy --use-untranslated)
compare("${fresh}" "${POT}" "translations/orvel-docx2txt.pot has texts the sources no longer have" --use-fuzzy --use-untranslated)
string(REPLACE "|" ";" PO_FILES "${PO_FILES}")
foreach(po IN LISTS PO_FILES)
  get_filename_component(name "${po}" NAME)
  if(NOT EXISTS "${po}")
    string(APPEND problems "\n${name} does not exist")
    continue()
  endif()
  compare("${po}" "${fresh}" "${name} has texts untranslated or fuzzy")
  compare("${fresh}" "${po}" "${name} has texts the sources no longer have" --use-fuzzy --use-untranslated)
  file(STRINGS "${po}" obsolete REGEX "^#~")
  if(obsolete)
    string(APPEND problems "\n${name} keeps texts the sources no longer have (#~)")
  endif()
  execute_process(COMMAND "${MSGFMT}" --check --output-file=/dev/null "${po}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    string(APPEND problems "\n${name} does not compile:\n${output}")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "The catalogues of orvel-docx2txt are not complete:${problems}")
endif()
message(STATUS "Every shipped language of orvel-docx2txt is complete")
