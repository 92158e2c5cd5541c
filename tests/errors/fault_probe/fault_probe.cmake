# The fault probe: a program that starts up as quimbel does and causes the fault that its argument
# names. Built with the tests, or alone for a cross build (QUIMBEL_FAULT_PROBE) whose test of it
# runs on the build machine under an emulator. Its faults are written per architecture, picked by
# the rule that picks the program's own files.
add_executable(fault_probe)
quimbel_target_sources(fault_probe ${CMAKE_CURRENT_LIST_DIR}/program)
target_include_directories(fault_probe PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(fault_probe PRIVATE QUIMBEL_DEBIAN_ARCHITECTURE="${quimbel_debian_architecture}")
target_link_libraries(fault_probe PRIVATE quimbel_process quimbel_warnings)
