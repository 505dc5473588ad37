# SPDX-License-Identifier: GPL-3.0-or-later
# Page markup is compiled when the program is built: each Qt Designer form becomes C++ that builds
# the page and registers itself under the page's address, "ms-appx:///<name>.xaml". A form the
# compiler does not understand fails the build with its file and line.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ORVEL_MARKUP_COMPILER ${CMAKE_CURRENT_LIST_DIR}/compile_markup.py CACHE INTERNAL "The markup compiler")

# orvel_add_markup(<target> FILES <form.ui>...): compiles each form into <target>. A static
# library's pages go into an object library of their own whose objects reach every program that
# links the library (as Qt does with resources): nothing calls a page's registration, so the
# linker would otherwise leave it out.
function(orvel_add_markup target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(outputs)
  foreach(form IN LISTS ARG_FILES)
    get_filename_component(name ${form} NAME_WE)
    get_filename_component(source ${form} ABSOLUTE)
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${source})
    set(output ${CMAKE_CURRENT_BINARY_DIR}/markup/${name}.markup.cpp)
    add_custom_command(OUTPUT ${output}
      COMMAND Python3::Interpreter ${ORVEL_MARKUP_COMPILER} --address ms-appx:///${name}.xaml --shown ${shown}
              ${source} ${output}
      DEPENDS ${source} ${ORVEL_MARKUP_COMPILER}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      COMMENT "Compiling the markup ${shown}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  set_source_files_properties(${outputs} PROPERTIES SKIP_AUTOGEN ON)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    add_library(${target}_markup OBJECT ${outputs})
    target_link_libraries(${target}_markup PRIVATE Orvel::Platform)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_markup>)
    add_dependencies(${target} ${target}_markup)
  else()
    target_sources(${target} PRIVATE ${outputs})
  endif()
endfunction()
