# SPDX-License-Identifier: GPL-3.0-or-later
# Compiles a form the markup compiler must refuse: the compiler fails, its message names the form
# and the line of the fault and says what is wrong, and it writes no code.
#   cmake -DPYTHON=... -DCOMPILER=... -DFORM=... -DSHOWN=... -DOUTPUT=... -DEXPECTED=<regex> -P check_refusal.cmake
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PYTHON} ${COMPILER} --address ms-appx:///Refused.xaml --shown ${SHOWN} ${FORM} ${OUTPUT}
  RESULT_VARIABLE result ERROR_VARIABLE message OUTPUT_VARIABLE printed)
if(result EQUAL 0)
  message(FATAL_ERROR "the markup compiler accepted ${SHOWN}")
endif()
string(STRIP "${message}" message)
if(NOT message MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the message\n  ${message}\ndoes not match\n  ${EXPECTED}")
endif()
if(EXISTS ${OUTPUT})
  message(FATAL_ERROR "the markup compiler wrote ${OUTPUT} for a form it refused")
endif()
message(STATUS "refused: ${message}")
