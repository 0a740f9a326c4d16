# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the staged package tree before it is packed: strips the program as Debian's
# dh_strip does.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/*")
if(NOT programs)
  message(FATAL_ERROR "packaging_strip: no program under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "packaging_strip: strip failed on ${program}")
  endif()
endforeach()
