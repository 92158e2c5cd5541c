# The fault probe: a program that starts up as quimbel does and causes the fault that its argument
# names. Built with the tests, or alone for a cross build (QUIMBEL_FAULT_PROBE) whose test of it
# runs on the build machine under an emulator.
if(quimbel_architecture MATCHES "^(x86_64|x32|i686)$")
  set(quimbel_probe_faults ${CMAKE_CURRENT_LIST_DIR}/fault_probe_faults_x86.cpp)
else()
  set(quimbel_probe_faults ${CMAKE_CURRENT_LIST_DIR}/fault_probe_faults_portable.cpp)
endif()
add_executable(fault_probe ${CMAKE_CURRENT_LIST_DIR}/fault_probe_linux.cpp ${quimbel_probe_faults})
target_include_directories(fault_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(fault_probe PRIVATE quimbel_process quimbel_warnings)
