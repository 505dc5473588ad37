# SPDX-License-Identifier: GPL-3.0-or-later
# Brings orvel-docx2txt's gettext template and catalogues up to date with its sources: xgettext
# reads the texts given to tr(), the template is replaced when its texts changed (not for its date
# alone), and msgmerge carries every catalogue over to it (a new language's catalogue is made).
#   cmake -DXGETTEXT=... -DMSGMERGE=... "-DSOURCES=a.cpp;b.cpp" -DPOT=... "-DPO_FILES=a.po|b.po"
#         -DVERSION=... -DWORK=... -P update_po.cmake
# Also run by the catalogue check, with -DCHECK_ONLY=ON, to make the template from the sources.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(fresh "${WORK}/orvel-docx2txt.pot")
execute_process(COMMAND "${XGETTEXT}" --language=C++ --from-code=UTF-8 --keyword --keyword=tr
    --add-comments=TRANSLATORS: --no-location --no-wrap --sort-output --package-name=orvel-docx2txt
    --package-version=${VERSION} --output=${fresh} ${SOURCES}
  RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed: ${output}")
endif()
# The template's own first lines instead of xgettext's placeholders.
file(READ "${fresh}" text)
string(REGEX REPLACE "^(#[^\n]*\n)+#, fuzzy\n" "# SPDX-License-Identifier: GPL-3.0-or-later\n# The texts of orvel-docx2txt, made from its sources by xgettext (orvel-docx2txt_update_po).\n#\n#, fuzzy\n" text "${text}")
string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
file(WRITE "${fresh}" "${text}")
if(CHECK_ONLY)
  return()
endif()

# The template's texts without its creation date, which changes at every run.
function(texts_of file out)
  set(text "")
  if(EXISTS "${file}")
    file(READ "${file}" text)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
texts_of("${fresh}" new_texts)
texts_of("${POT}" old_texts)
if(NOT new_texts STREQUAL old_texts)
  file(COPY_FILE "${fresh}" "${POT}")
  message(STATUS "Updated ${POT}")
endif()

string(REPLACE "|" ";" PO_FILES "${PO_FILES}")
foreach(po IN LISTS PO_FILES)
  if(EXISTS "${po}")
    execute_process(COMMAND "${MSGMERGE}" --quiet --update --backup=none --no-location --no-wrap --sort-output "${po}" "${POT}"
      RESULT_VARIABLE result ERROR_VARIABLE output)
  else()
    get_filename_component(name "${po}" NAME_WE)
    string(REGEX REPLACE "^orvel-docx2txt_" "" language "${name}")
    execute_process(COMMAND msginit --no-translator --locale=${language}.UTF-8 --input=${POT} --output-file=${po}
      RESULT_VARIABLE result ERROR_VARIABLE output)
  endif()
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Cannot bring ${po} up to date: ${output}")
  endif()
endforeach()
