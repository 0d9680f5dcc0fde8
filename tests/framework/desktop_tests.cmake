# Tests of the desktop integration (file-type registration, single instance).
foreach(name command_line shell_registration single_instance)
    zelvan_add_gui_test(${name}_test ${name}_test.cpp)
    target_link_libraries(${name}_test PRIVATE zelvan_framework)
endforeach()
